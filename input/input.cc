// input.cc: the input of both commands over the platform's binary file calls.
#include "input/input.h"

#include <cerrno>

#include "input/filein.h"
#include "output/out.h"
#include "text/dostext.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met
bool live;   // a read can wait for data yet to come

}  // namespace

int open_input(const char* path) {
  fd = path == nullptr ? file_stdin() : file_open(path);
  if (fd < 0) return errno ? errno : EIO;
  if (path != nullptr && file_isdir(fd)) {
    close_input();
    return EISDIR;
  }
  ended = false;
  live = file_can_wait(fd);
  return 0;
}

bool input_is_output() { return file_is_output(fd); }

long read_input(unsigned char* p, long n) {
  if (live && file_would_wait(fd)) send();
  return file_read(fd, p, n);
}

// A piece may hold nothing but CRs: read on until there is text.
long read_dos(unsigned char* p, long n) {
  while (!ended) {
    long got = read_input(p, n);
    if (got <= 0) return got;
    if (long m = dostext(p, got, ended); m > 0) return m;
  }
  return 0;
}

void close_input() {
  if (fd > 0) file_close(fd);
  fd = -1;
}

}  // namespace sobrel
