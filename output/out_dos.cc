// out_dos.cc: standard output switched to binary, so CR LF is not doubled.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "output/out.h"

namespace sobrel {

namespace {
bool binary;
}

bool out(const char* p, long n) {
  // The writers put CR LF themselves; a text-mode stdout would turn each
  // LF into another CR LF.
  if (!binary) {
    fflush(stdout);
    setmode(fileno(stdout), O_BINARY);
    binary = true;
  }
  return fwrite(p, 1, n, stdout) == static_cast<size_t>(n) && fflush(stdout) == 0;
}

// DOS has no UTF-8 console: the bytes go as they are.
void utf8_output() {}

void message(const char* s) { fputs(s, stderr); }

}  // namespace sobrel
