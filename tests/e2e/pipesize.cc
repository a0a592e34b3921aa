// pipesize.cc: pipesize OUT SIZE PROGRAM [ARG...] runs PROGRAM ARG... with its standard output
// a pipe, copies what it writes to the file OUT, and prints the pipe's size before and after.
//
// Before PROGRAM starts, the pipe is set to SIZE bytes unless SIZE is 0;
// the first number printed is what it then holds, the second what it
// holds once PROGRAM has ended, as F_GETPIPE_SZ tells (Linux only). A
// size the kernel refuses (past the user's quota of pipe pages, or past
// /proc/sys/fs/pipe-max-size without the privilege) leaves the pipe as
// it was, which the first number shows. The status is PROGRAM's, or 128
// plus the signal that ended it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "child.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: pipesize OUT SIZE PROGRAM [ARG...]\n");
    return 125;
  }
  int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) die(argv[1]);
  int p[2];
  if (pipe(p) != 0) die("pipesize: pipe");
  if (long size = std::atol(argv[2]); size > 0) fcntl(p[1], F_SETPIPE_SZ, static_cast<int>(size));
  int before = fcntl(p[0], F_GETPIPE_SZ);
  if (before < 0) die("pipesize: F_GETPIPE_SZ");

  pid_t pid = spawn("pipesize", p, 1, 1, argv + 3);
  // Read as it comes, so that an output larger than the pipe goes through.
  copy("pipesize", p[0], out);
  // The read end still holds the pipe that PROGRAM wrote to.
  int after = fcntl(p[0], F_GETPIPE_SZ);
  if (after < 0) die("pipesize: F_GETPIPE_SZ");
  std::printf("%d %d\n", before, after);
  return child_status(pid, "pipesize: wait");
}
