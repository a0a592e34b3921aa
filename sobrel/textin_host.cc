// textin_host.cc: the input file through POSIX calls, and a poll that does nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filein.h"
#include "textin.h"

namespace sobrel {

int file_open(const char* path) { return open(path, O_RDONLY); }

bool file_isdir(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || S_ISDIR(st.st_mode);
}

long file_read(int fd, unsigned char* p, long n) {
  for (;;) {
    ssize_t got = read(fd, p, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

void file_close(int fd) { close(fd); }

void poll() {}

}  // namespace sobrel
