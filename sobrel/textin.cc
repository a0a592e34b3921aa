// textin.cc: the input file read as DOS text, over the platform's binary file calls.
#include "sobrel/textin.h"

#include "in/filein.h"
#include "out/out.h"
#include "text/dostext.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met
bool live;   // a read can wait for data yet to come

}  // namespace

bool open_input(const char* path) {
  fd = file_open(path);
  if (fd < 0) return false;
  if (file_isdir(fd)) {
    close_input();
    return false;
  }
  ended = false;
  live = file_can_wait(fd);
  return true;
}

long read_input(unsigned char* p, long n) {
  // A piece may hold nothing but CRs; read on until there is text.
  // Before a read that would wait, the blocks that are complete go out:
  // a reader of a live feed sees each one when its text has come. The
  // block still pending waits for the text that completes it.
  while (!ended) {
    if (live && file_would_wait(fd)) send();
    long got = file_read(fd, p, n);
    if (got < 0) return -1;
    if (got == 0) break;
    if (long m = dostext(p, got, ended); m > 0) return m;
  }
  return 0;
}

bool input_is_output() { return file_is_output(fd); }

void close_input() {
  file_close(fd);
  fd = -1;
}

}  // namespace sobrel
