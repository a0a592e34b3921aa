// resetfeed.cc: resetfeed DATA PROGRAM [ARG...] runs PROGRAM ARG... with its standard input a
// socket that gives the bytes of DATA and then fails, reset by its peer.
//
// The socket is one end of a Unix socket pair. The helper writes DATA
// into it from the other end, puts a byte into that other end that is
// never read, and closes it: Linux reports a peer closed with data unread
// as ECONNRESET, on the first read after DATA, before any end of file.
// The status is PROGRAM's, or 128 plus the signal that ended it.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "child.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: resetfeed DATA PROGRAM [ARG...]\n");
    return 125;
  }
  int s[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, s) != 0) die("resetfeed: socketpair");
  auto n = static_cast<ssize_t>(std::strlen(argv[1]));
  if (write(s[0], argv[1], n) != n) die("resetfeed: write");
  if (write(s[1], "?", 1) != 1) die("resetfeed: write");
  pid_t pid = spawn("resetfeed", s, 1, 0, argv + 2);
  close(s[0]);
  return child_status(pid, "resetfeed: wait");
}
