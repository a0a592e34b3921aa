// latewriter.cc: latewriter MS FILE PROGRAM [ARG...] runs PROGRAM ARG... with its standard input
// a non-blocking pipe that stays empty for MS milliseconds, then gets the bytes of FILE.
//
// A program that reads at once finds the pipe open and empty, and its
// read fails with EAGAIN; only the end of FILE closes the pipe. FILE may
// be empty: the pipe is then closed after MS milliseconds without a byte.
// The status is PROGRAM's, or 128 plus the signal that ended it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "child.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: latewriter MS FILE PROGRAM [ARG...]\n");
    return 125;
  }
  int in = open(argv[2], O_RDONLY | O_CLOEXEC);
  if (in < 0) die(argv[2]);
  int p[2];
  if (pipe(p) != 0) die("latewriter: pipe");
  // The flag belongs to the reading end, which PROGRAM inherits; the
  // writing end, an open file of its own, still waits for room.
  if (fcntl(p[0], F_SETFL, fcntl(p[0], F_GETFL) | O_NONBLOCK) != 0) die("latewriter: O_NONBLOCK");
  pid_t pid = spawn("latewriter", p, 0, 0, argv + 3);
  // A program that ends early must not end the writer by SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  usleep(std::atol(argv[1]) * 1000);
  char buf[65536];
  bool gone = false;  // the program has closed its input: its status tells
  while (!gone) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) die("latewriter: read");
    if (n == 0) break;
    for (ssize_t at = 0; at < n && !gone;) {
      ssize_t w = write(p[1], buf + at, n - at);
      if (w < 0 && errno == EINTR) continue;
      gone = w < 0;
      if (w > 0) at += w;
    }
  }
  close(p[1]);
  return child_status(pid, "latewriter: wait");
}
