// out_dos.cc: standard output switched to binary, so CR LF is not doubled.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "banner.h"

namespace sobrel {

namespace {
bool binary;
}

// The buffer stays one piece.
extern const int out_align = 1;

bool out(const piece* v, int k) {
  // The writers put CR LF themselves; a text-mode stdout would turn each
  // LF into another CR LF.
  if (!binary) {
    fflush(stdout);
    setmode(fileno(stdout), O_BINARY);
    binary = true;
  }
  for (int i = 0; i < k; i++)
    if (fwrite(v[i].p, 1, v[i].n, stdout) != static_cast<size_t>(v[i].n)) return false;
  return fflush(stdout) == 0;
}

}  // namespace sobrel
