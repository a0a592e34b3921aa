// font_pc98.cc: the font service of the PC-9801 CRT BIOS, interrupt 18h.
#include <dos.h>

#include "glyph/glyph.h"

namespace sobrel {

// The request and reply registers. inr has static storage, so AL, SI and
// DI stay 0 on every call: only AH, BX, CX and DX are ever written.
union REGS inr, outr;

void font(unsigned jis) {
  // Function 14h, read font pattern: DX is the font code and BX:CX the
  // buffer, which the BIOS fills from byte 0 (bytes 0 and 1 give the
  // glyph's size, the bitmap follows).
  inr.h.ah = 0x14;
  inr.x.bx = FP_SEG(buff);
  inr.x.cx = FP_OFF(buff);
  inr.x.dx = jis;
  int86(0x18, &inr, &outr);
}

}  // namespace sobrel
