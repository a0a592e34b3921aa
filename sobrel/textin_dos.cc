// textin_dos.cc: DOS text input through the C library's text mode, and the DOS console poll.
#include <dos.h>
#include <stdio.h>

#include "textin.h"

namespace sobrel {

namespace {
FILE* fp;
}

bool open_input(const char* path) {
  fp = fopen(path, "r");
  return fp != nullptr;
}

// The text-mode stream drops the CRs and ends the file at a Ctrl-Z. A
// read error after some bytes shows at the next call.
long read_input(unsigned char* p, long n) {
  size_t got = fread(p, 1, n, fp);
  if (got == 0 && ferror(fp)) return -1;
  return static_cast<long>(got);
}

void close_input() {
  fclose(fp);
  fp = nullptr;
}

// Function 0Bh of interrupt 21h, standard input status: DOS acts on a
// Ctrl-C or Ctrl-Break typed since the last call. A waiting key stays
// unread, and the answer is not needed.
void poll() {
  union REGS r = {};
  r.h.ah = 0x0b;
  intdos(&r, &r);
}

}  // namespace sobrel
