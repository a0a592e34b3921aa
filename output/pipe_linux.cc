// pipe_linux.cc: a standard output that is a pipe grown to 1 MiB, or to the most Linux allows.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "output/out.h"

namespace sobrel {

namespace {

// 1 MiB: the output buffer eight times over, so that the reader takes
// many of its writes at each wake-up.
constexpr long pipe_want = 1L << 20;

// The most an unprivileged process may give a pipe, or 0 when unknown.
// A privileged one may go beyond it, but should not take more than the
// system means a pipe to have.
long pipe_max() {
  int fd = open("/proc/sys/fs/pipe-max-size", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32];
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  return std::strtol(text, nullptr, 10);
}

}  // namespace

// F_GETPIPE_SZ fails on anything but a pipe, which costs a file one call.
// A pipe that is already as large is left alone, never shrunk. Past the
// user's quota of pipe pages the kernel refuses with EPERM, and the pipe
// keeps its size.
void grow_pipe() {
  long now = fcntl(1, F_GETPIPE_SZ);
  if (now < 0 || now >= pipe_want) return;
  long max = pipe_max();
  long size = max > 0 && max < pipe_want ? max : pipe_want;
  if (size > now) fcntl(1, F_SETPIPE_SZ, static_cast<int>(size));
}

}  // namespace sobrel
