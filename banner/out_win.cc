// out_win.cc: standard output switched to binary, so that CR LF is not doubled.
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "banner.h"

namespace sobrel {

namespace {
bool binary;
}

// The runtime writes a piece at a time, so the buffer stays one piece.
extern const int out_align = 1;

bool out(const piece* v, int k) {
  // The writers put CR LF themselves; in the runtime's text mode every
  // LF would become another CR LF.
  if (!binary) {
    _setmode(1, _O_BINARY);
    binary = true;
  }
  for (int i = 0; i < k; i++) {
    for (const char* p = v[i].p; p < v[i].p + v[i].n;) {
      int w = _write(1, p, static_cast<unsigned>(v[i].p + v[i].n - p));
      if (w < 0) return false;
      p += w;
    }
  }
  return true;
}

}  // namespace sobrel
