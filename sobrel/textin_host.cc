// textin_host.cc: DOS text input from a POSIX file, and a poll that does nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "textin.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met

// Drops the CRs of p[0..n) in place and cuts it at the first Ctrl-Z.
long dostext(unsigned char* p, long n) {
  if (void* z = std::memchr(p, 0x1a, n)) {
    n = static_cast<unsigned char*>(z) - p;
    ended = true;
  }
  long m = 0;
  for (long i = 0; i < n; i++)
    if (p[i] != '\r') p[m++] = p[i];
  return m;
}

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
    if (long m = dostext(p, got); m > 0) return m;
  }
  return 0;
}

void close_input() {
  close(fd);
  fd = -1;
}

void poll() {}

}  // namespace sobrel
