// buffer.cc: the buffered standard output.
#include <cerrno>

#include "out/out.h"

namespace sobrel {

char obuf[obuf_size];
long olen;
int werr;

namespace {

long sent;  // obuf[0..sent) has gone out by send

// Hands obuf[sent..olen) to the device.
void push() {
  if (olen > sent && werr == 0 && !out(obuf + sent, olen - sent)) werr = errno ? errno : EIO;
}

}  // namespace

char* ready(long n, long room) {
  olen += n;
  if (olen + room > obuf_size) flush();
  return obuf + olen;
}

void flush() {
  push();
  olen = sent = 0;
}

void send() {
  push();
  sent = olen;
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
