// child.h: what the end-to-end helpers that run the tool as their child share.
#ifndef SOBREL_TESTS_E2E_CHILD_H
#define SOBREL_TESTS_E2E_CHILD_H

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Reports why what failed and ends the helper with status 125, which no
// run of the tool gives.
[[noreturn]] inline void die(const char* what) {
  std::perror(what);
  std::exit(125);
}

// As die, for the step what of the helper who: "who: what" and the reason.
[[noreturn]] inline void fail(const char* who, const char* what) {
  char m[64];
  std::snprintf(m, sizeof m, "%s: %s", who, what);
  die(m);
}

// Runs argv[0] with the arguments argv as a child whose descriptor fd is
// end of the pipe p (0 or 1); the other end stays with the helper alone.
inline pid_t spawn(const char* who, int p[2], int end, int fd, char** argv) {
  pid_t pid = fork();
  if (pid < 0) fail(who, "fork");
  if (pid == 0) {
    if (dup2(p[end], fd) < 0) fail(who, "dup2");
    close(p[0]);
    close(p[1]);
    execv(argv[0], argv);
    die(argv[0]);
  }
  close(p[end]);
  return pid;
}

// Copies all that from gives, as it comes, to to.
inline void copy(const char* who, int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(who, "read");
    if (n == 0) return;
    for (ssize_t at = 0; at < n;) {
      ssize_t w = write(to, buf + at, n - at);
      if (w < 0) fail(who, "write");
      at += w;
    }
  }
}

// Waits for the child pid: its status, or 128 plus the signal that ended
// it, as a shell reports it.
inline int child_status(pid_t pid, const char* what) {
  int st;
  if (waitpid(pid, &st, 0) != pid) die(what);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

#endif
