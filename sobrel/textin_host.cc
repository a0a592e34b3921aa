// textin_host.cc: DOS text input from a POSIX file, and a poll that does nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "scan.h"
#include "textin.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met

}  // namespace

bool open_input(const char* path) {
  fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    fd = -1;
    return false;
  }
  ended = false;
  return true;
}

long read_input(unsigned char* p, long n) {
  // A piece may hold nothing but CRs; read on until there is text.
  while (!ended) {
    ssize_t got = read(fd, p, n);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    if (long m = dostext(p, got, ended); m > 0) return m;
  }
  return 0;
}

void close_input() {
  close(fd);
  fd = -1;
}

void poll() {}

}  // namespace sobrel
