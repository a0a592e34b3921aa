// filein_posix.cc: the input file through POSIX calls, with poll for its waits and no break check.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "input/filein.h"
#include "output/wait_posix.h"

namespace sobrel {

int file_open(const char* path) { return open(path, O_RDONLY); }

// POSIX has no text mode.
int file_stdin() { return 0; }

bool file_isdir(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || S_ISDIR(st.st_mode);
}

// A non-blocking input that is empty for now (EAGAIN), as a standard input
// handed over by another program may be, has not failed: the read is
// tried again once bytes or the end have come, so that nothing is refused.
long file_read(int fd, unsigned char* p, long n) {
  for (;;) {
    ssize_t got = read(fd, p, n);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(fd, POLLIN)) continue;
    return got;
  }
}

namespace {

// One file: the same device and inode, with text still to read. An
// empty one (as "sobrel f >f" leaves it) can never be read back. An input
// that was given handle h itself found h closed: it is not the output
// then.
bool same(int fd, int h) {
  struct stat in, out;
  return fd != h && fstat(h, &out) == 0 && S_ISREG(out.st_mode) && fstat(fd, &in) == 0 &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino && in.st_size > 0;
}

}  // namespace

bool file_is_output(int fd) { return same(fd, 1) || same(fd, 2); }

void file_close(int fd) { close(fd); }

bool file_identify(int fd, input_id& id) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  id.size = static_cast<long long>(st.st_size);
  return true;
}

// A block device holds its data as a file does.
bool file_can_wait(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode));
}

// Nothing to read and no end or error either. A poll that fails (a
// signal) counts as a wait: at worst the output goes out a little early.
bool file_would_wait(int fd) {
  pollfd f = {fd, POLLIN, 0};
  return ::poll(&f, 1, 0) <= 0;
}

void check_break() {}

}  // namespace sobrel
