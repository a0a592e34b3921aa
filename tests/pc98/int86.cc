// int86.cc: the interrupt stand-ins: record the request, answer function 14h.
#include <cstring>

#include "standin.h"

standin_call last_call;
int calls;
unsigned char standin_font[34];

namespace {
const void* farptr;
}

unsigned short standin_seg(const void* p) {
  farptr = p;
  return standin_segment;
}

unsigned short standin_off(const void* p) {
  farptr = p;
  return standin_offset;
}

int int86(int intno, union REGS* in, union REGS* out) {
  calls++;
  last_call.intno = intno;
  last_call.in = *in;
  last_call.target = nullptr;
  if (in->x.bx == standin_segment && in->x.cx == standin_offset)
    last_call.target = static_cast<unsigned char*>(const_cast<void*>(farptr));
  if (intno == 0x18 && in->h.ah == 0x14 && last_call.target)
    std::memcpy(last_call.target, standin_font, sizeof standin_font);
  *out = *in;
  return out->x.ax;
}

int intdos(union REGS* in, union REGS* out) { return int86(0x21, in, out); }

int setmode(int, int) { return 0; }
