// write.cc: the two block writers and the buffered standard output.
#include <cerrno>
#include <cstring>

#include "banner.h"

namespace sobrel {

int werr;

namespace {

// Large enough to take whole blocks (5,154 bytes at most) many times
// over, so that the device sees few, large writes.
constexpr long obuf_size = 1 << 17;
char obuf[obuf_size];
long olen;

void room(long need) {
  if (olen + need > obuf_size) flush();
}

void crlf() {
  obuf[olen++] = '\r';
  obuf[olen++] = '\n';
}

// Writes the block: each row, then CR LF after each row when the block is
// partial, then one CR LF to end it.
void block(bool partial) {
  long len = con * 8 * std::strlen(chr);
  room(rows * (len + 2) + 2);
  for (int r = 0; r < rows; r++) {
    std::memcpy(obuf + olen, hi[r], len);
    olen += len;
    if (partial) crlf();
  }
  crlf();
  empty();
}

}  // namespace

void flush() {
  if (olen > 0 && werr == 0 && !out(obuf, olen)) werr = errno ? errno : EIO;
  olen = 0;
}

void say(const char* s) {
  for (; *s; s++) {
    room(2);
    if (*s == '\n')
      crlf();
    else
      obuf[olen++] = *s;
  }
}

void print() { block(true); }

void pr() { block(false); }

}  // namespace sobrel
