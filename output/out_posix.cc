// out_posix.cc: standard output as a plain byte stream (CR LF is written by the caller).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "output/out.h"
#include "output/wait_posix.h"

namespace sobrel {

// A non-blocking standard output that is full (EAGAIN) has not failed: the
// write is tried again once it has room, so that nothing is lost.
bool out(const char* p, long n) {
  while (n > 0) {
    ssize_t w = write(1, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(1, POLLOUT)) continue;
      return false;
    }
    p += w;
    n -= w;
  }
  return true;
}

// A terminal here takes UTF-8 as bytes.
void utf8_output() {}

void message(const char* s) { std::fputs(s, stderr); }

}  // namespace sobrel
