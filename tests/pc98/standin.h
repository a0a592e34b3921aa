// standin.h: what the interrupt stand-in saw, and what it answers with.
#ifndef SOBREL_STANDIN_H
#define SOBREL_STANDIN_H

#include <dos.h>

inline constexpr unsigned short standin_segment = 0x1a2b;
inline constexpr unsigned short standin_offset = 0x0034;

struct standin_call {
  int intno;
  union REGS in;
  unsigned char* target;  // the buffer BX:CX named, or null
};

extern standin_call last_call;  // of int86 or, with intno 0x21, of intdos
extern int calls;
// The 34 bytes the stand-in BIOS puts at BX:CX.
extern unsigned char standin_font[34];

#endif
