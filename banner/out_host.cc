// out_host.cc: standard output as a plain byte stream (CR LF is written by the caller).
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "banner.h"

namespace sobrel {

namespace {

// Waits until standard output takes bytes again; false when it cannot
// be waited for.
bool writable() {
  pollfd f = {1, POLLOUT, 0};
  while (::poll(&f, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

// The pieces go out together, in one writev call for each time the device
// takes some, so that blocks can start on 16-byte boundaries at no more
// cost than one write of the whole buffer.
extern const int out_align = 16;

// A non-blocking standard output that is full (EAGAIN) has not failed: the
// write is tried again once it has room, so that nothing is lost. A write
// that takes only part of the pieces goes on from the first byte not taken.
bool out(const piece* v, int k) {
  iovec iov[max_pieces];
  for (int i = 0; i < k; i++) iov[i] = {const_cast<char*>(v[i].p), static_cast<size_t>(v[i].n)};
  iovec* at = iov;
  while (k > 0) {
    ssize_t w = writev(1, at, k);
    if (w < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && writable()) continue;
      return false;
    }
    for (; k > 0 && static_cast<size_t>(w) >= at->iov_len; at++, k--) w -= at->iov_len;
    if (k > 0) {
      at->iov_base = static_cast<char*>(at->iov_base) + w;
      at->iov_len -= w;
    }
  }
  return true;
}

}  // namespace sobrel
