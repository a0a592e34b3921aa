// out_win.cc: standard output switched to binary, so that CR LF is not doubled.
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "out/out.h"

namespace sobrel {

namespace {
bool binary;
}

bool out(const char* p, long n) {
  // The writers put CR LF themselves; in the runtime's text mode every
  // LF would become another CR LF.
  if (!binary) {
    _setmode(1, _O_BINARY);
    binary = true;
  }
  while (n > 0) {
    int w = _write(1, p, static_cast<unsigned>(n));
    if (w < 0) return false;
    p += w;
    n -= w;
  }
  return true;
}

}  // namespace sobrel
