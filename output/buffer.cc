// buffer.cc: the buffered standard output.
#include <cerrno>
#include <cstring>

#include "output/out.h"

namespace sobrel {

namespace {

// Hands obuf[sent..olen) to the device.
void push() {
  auto& o = *state_of<out_state>;
  if (o.olen > o.sent && o.werr == 0 && !out(o.obuf + o.sent, o.olen - o.sent))
    o.werr = errno ? errno : EIO;
}

// Puts n bytes from s behind olen, flushing the buffer as it fills.
void append(const char* s, long n) {
  auto& o = *state_of<out_state>;
  while (n > 0) {
    long k = n < obuf_size - o.olen ? n : obuf_size - o.olen;
    std::memcpy(o.obuf + o.olen, s, static_cast<std::size_t>(k));
    o.olen += k;
    if (o.olen == obuf_size) flush();
    s += k;
    n -= k;
  }
}

}  // namespace

char* ready(long n, long room) {
  auto& o = *state_of<out_state>;
  o.olen += n;
  if (o.olen + room > obuf_size) flush();
  return o.obuf + o.olen;
}

void flush() {
  push();
  auto& o = *state_of<out_state>;
  o.olen = o.sent = 0;
}

void send() {
  push();
  auto& o = *state_of<out_state>;
  o.sent = o.olen;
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
