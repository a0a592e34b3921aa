// dos.h: a host stand-in for the register-block interrupt call of a DOS
// compiler, so that the PC-9801 font service builds and can be checked
// here. Far pointers are modelled as registered segment:offset pairs.
#ifndef SOBREL_STANDIN_DOS_H
#define SOBREL_STANDIN_DOS_H

struct WORDREGS {
  unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
  unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
  struct WORDREGS x;
  struct BYTEREGS h;
};

int int86(int intno, union REGS* in, union REGS* out);
int intdos(union REGS* in, union REGS* out);

// The segment and offset of a far pointer: the stand-in hands out a fixed
// pair and remembers the pointer behind it.
unsigned short standin_seg(const void* p);
unsigned short standin_off(const void* p);
#define FP_SEG(p) standin_seg(p)
#define FP_OFF(p) standin_off(p)

#endif
