// latereader.cc: latereader MS PROGRAM [ARG...] runs PROGRAM ARG... with its standard output
// a non-blocking pipe that is not read for MS milliseconds, then copies all of it to its own.
//
// The pipe holds 64 KiB or so: a program that writes more meets a full
// pipe and EAGAIN before the reading starts. The status is PROGRAM's, or
// 128 plus the signal that ended it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
  pid_t pid = fork();
  if (pid < 0) die("latereader: fork");
  if (pid == 0) {
    if (dup2(p[1], 1) < 0) die("latereader: dup2");
    close(p[0]);
    close(p[1]);
    execv(argv[2], argv + 2);
    die(argv[2]);
  }
  close(p[1]);

  usleep(std::atol(argv[1]) * 1000);
  char buf[65536];
  for (;;) {
    ssize_t n = read(p[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) die("latereader: read");
    if (n == 0) break;
    for (ssize_t at = 0; at < n;) {
      ssize_t w = write(1, buf + at, n - at);
      if (w < 0) die("latereader: write");
      at += w;
    }
  }
  return child_status(pid, "latereader: wait");
}
