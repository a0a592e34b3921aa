// textin.cc: the input file read as DOS text, over the platform's binary file calls.
#include "sobrel/textin.h"

#include "in/filein.h"
#include "text/dostext.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met

}  // namespace

bool open_input(const char* path) {
  fd = file_open(path);
  if (fd < 0) return false;
  if (file_isdir(fd)) {
    close_input();
    return false;
  }
  ended = false;
  return true;
}

long read_input(unsigned char* p, long n) {
  // A piece may hold nothing but CRs; read on until there is text.
  while (!ended) {
    long got = file_read(fd, p, n);
    if (got < 0) return -1;
    if (got == 0) break;
    if (long m = dostext(p, got, ended); m > 0) return m;
  }
  return 0;
}

bool input_is_output() { return file_is_stdout(fd); }

void close_input() {
  file_close(fd);
  fd = -1;
}

}  // namespace sobrel
