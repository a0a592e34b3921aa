// latereader.cc: latereader MS PROGRAM [ARG...] runs PROGRAM ARG... with its standard output
// a non-blocking pipe that is not read for MS milliseconds, then copies all of it to its own.
//
// The pipe holds 64 KiB or so: a program that writes more meets a full
// pipe and EAGAIN before the reading starts. The status is PROGRAM's, or
// 128 plus the signal that ended it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "child.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: latereader MS PROGRAM [ARG...]\n");
    return 125;
  }
  int p[2];
  if (pipe(p) != 0) die("latereader: pipe");
  // The flag belongs to the open pipe, which PROGRAM inherits.
  if (fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK) != 0) die("latereader: O_NONBLOCK");
  pid_t pid = spawn("latereader", p, 1, 1, argv + 2);
  usleep(std::atol(argv[1]) * 1000);
  copy("latereader", p[0], 1);
  return child_status(pid, "latereader: wait");
}
