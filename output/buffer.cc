// buffer.cc: the buffered standard output.
#include <cerrno>
#include <cstring>

#include "output/out.h"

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

// Puts n bytes from s behind olen, flushing the buffer as it fills.
void append(const char* s, long n) {
  while (n > 0) {
    long k = n < obuf_size - olen ? n : obuf_size - olen;
    std::memcpy(obuf + olen, s, static_cast<std::size_t>(k));
    olen += k;
    if (olen == obuf_size) flush();
    s += k;
    n -= k;
  }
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

void put(const char* s) { append(s, static_cast<long>(std::strlen(s))); }

void say(const char* s) {
  for (const char* nl; (nl = std::strchr(s, '\n')) != nullptr; s = nl + 1) {
    append(s, nl - s);
    append("\r\n", 2);
  }
  put(s);
}

}  // namespace sobrel
