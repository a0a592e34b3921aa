// buffer.cc: the buffered standard output.
#include <cerrno>

#include "out/out.h"

namespace sobrel {

char obuf[obuf_size];
long olen;
int werr;

char* ready(long n, long room) {
  olen += n;
  if (olen + room > obuf_size) flush();
  return obuf + olen;
}

void flush() {
  if (olen > 0 && werr == 0 && !out(obuf, olen)) werr = errno ? errno : EIO;
  olen = 0;
}

void say(const char* s) {
  for (; *s; s++) {
    if (*s == '\n') {
      obuf[olen] = '\r';
      ready(1, 2);
      obuf[olen] = '\n';
    } else {
      obuf[olen] = *s;
    }
    ready(1, 2);
  }
}

}  // namespace sobrel
