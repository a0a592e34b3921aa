// wait_posix.h: waiting for a non-blocking stream, for the POSIX forms of the input and the output.
#ifndef SOBREL_OUTPUT_WAIT_POSIX_H
#define SOBREL_OUTPUT_WAIT_POSIX_H

#include <poll.h>

#include <cerrno>

namespace sobrel {

// Waits until fd is ready for events (POLLIN: bytes or the end to read;
// POLLOUT: room to write); false when it cannot be waited for. A stream
// that another program made non-blocking answers EAGAIN when it is
// empty or full, which is no failure: the call is tried again after this.
inline bool wait_for(int fd, short events) {
  pollfd f = {fd, events, 0};
  while (::poll(&f, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace sobrel

#endif
