// child.h: what the end-to-end helpers that run the tool as their child share.
#ifndef SOBREL_TESTS_E2E_CHILD_H
#define SOBREL_TESTS_E2E_CHILD_H

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

// Reports why what failed and ends the helper with status 125, which no
// run of the tool gives.
[[noreturn]] inline void die(const char* what) {
  std::perror(what);
  std::exit(125);
}

// Waits for the child pid: its status, or 128 plus the signal that ended
// it, as a shell reports it.
inline int child_status(pid_t pid, const char* what) {
  int st;
  if (waitpid(pid, &st, 0) != pid) die(what);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

#endif
