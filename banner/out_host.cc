// out_host.cc: standard output as a plain byte stream (CR LF is written by the caller).
#include <unistd.h>

#include <cerrno>

#include "banner.h"

namespace sobrel {

bool out(const char* p, long n) {
  while (n > 0) {
    ssize_t w = write(1, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= w;
  }
  return true;
}

}  // namespace sobrel
