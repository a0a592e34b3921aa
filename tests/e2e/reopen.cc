// reopen.cc: reopen WHEN HOW FILE NEW PROGRAM [ARG...] runs PROGRAM ARG... and changes FILE when
// PROGRAM opens it a second time, as the second pass of a picture does.
//
// WHEN is open, at the start of that open, or read, at the start of the
// first read of the file it opened. HOW is rename, NEW moved over FILE
// (another file under its name), copy, NEW's bytes written over FILE's
// (the same file, of NEW's size), or remove, FILE removed (NEW unused). PROGRAM runs under ptrace,
// stopped at each of its system calls, so that the change comes at that very call, however fast or
// slow the program runs; Linux only, by PTRACE_GET_SYSCALL_INFO, which names a call on every
// processor. The status is PROGRAM's, or 128 plus the signal that ended it; 125 when the helper
// fails, or PROGRAM did not open FILE twice.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "child.h"

namespace {

// Whether the string of the traced pid at addr is name.
bool names(pid_t pid, unsigned long long addr, const char* name) {
  std::size_t n = std::strlen(name) + 1;
  for (std::size_t at = 0; at < n; at += sizeof(long)) {
    errno = 0;
    long w = ptrace(PTRACE_PEEKDATA, pid, addr + at, nullptr);
    if (errno != 0) return false;
    std::size_t k = n - at < sizeof w ? n - at : sizeof w;
    if (std::memcmp(&w, name + at, k) != 0) return false;
  }
  return true;
}

// The path that an open at entry opens, or 0 when the call is no open.
unsigned long long opened(const __ptrace_syscall_info& info) {
  if (info.entry.nr == SYS_openat) return info.entry.args[1];
#ifdef SYS_open
  if (info.entry.nr == SYS_open) return info.entry.args[0];
#endif
  return 0;
}

void change(const char* how, const char* file, const char* from) {
  if (std::strcmp(how, "rename") == 0) {
    if (rename(from, file) != 0) die("reopen: rename");
    return;
  }
  if (std::strcmp(how, "remove") == 0) {
    if (unlink(file) != 0) die("reopen: unlink");
    return;
  }
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) die(from);
  int out = open(file, O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) die(file);
  copy("reopen", in, out);
  close(in);
  close(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (std::strcmp(argv[1], "open") != 0 && std::strcmp(argv[1], "read") != 0) ||
      (std::strcmp(argv[2], "rename") != 0 && std::strcmp(argv[2], "copy") != 0 &&
       std::strcmp(argv[2], "remove") != 0)) {
    std::fprintf(stderr, "usage: reopen open|read rename|copy|remove FILE NEW PROGRAM [ARG...]\n");
    return 125;
  }
  bool at_read = std::strcmp(argv[1], "read") == 0;
  const char *how = argv[2], *file = argv[3], *from = argv[4];
  pid_t pid = fork();
  if (pid < 0) die("reopen: fork");
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) die("reopen: PTRACE_TRACEME");
    raise(SIGSTOP);
    execv(argv[5], argv + 5);
    die(argv[5]);
  }
  int st;
  if (waitpid(pid, &st, 0) != pid || !WIFSTOPPED(st)) die("reopen: wait");
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0)
    die("reopen: PTRACE_SETOPTIONS");
  int opens = 0;
  bool second = false;  // in the second open, at its entry
  long fd = -1;         // what the second open gave
  bool changed = false;
  int sig = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, sig) != 0) die("reopen: PTRACE_SYSCALL");
    sig = 0;
    if (waitpid(pid, &st, 0) != pid) die("reopen: wait");
    if (WIFEXITED(st) || WIFSIGNALED(st)) break;
    if (WSTOPSIG(st) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info;
      if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0)
        die("reopen: PTRACE_GET_SYSCALL_INFO");
      if (changed) continue;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        unsigned long long path = opened(info);
        if (path != 0 && names(pid, path, file) && ++opens == 2) {
          second = true;
          if (!at_read) {
            change(how, file, from);
            changed = true;
          }
        } else if (fd >= 0 && info.entry.nr == SYS_read &&
                   static_cast<long>(info.entry.args[0]) == fd) {
          change(how, file, from);
          changed = true;
        }
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && second) {
        fd = static_cast<long>(info.exit.rval);
        second = false;
      }
      continue;
    }
    // The stop at an exec is the helper's; any other signal is the
    // program's, delivered as it came.
    if (st >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) sig = WSTOPSIG(st);
  }
  int status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  if (!changed) {
    std::fprintf(stderr, "reopen: %s not changed: not opened a second time, or not read then\n",
                 file);
    return 125;
  }
  return status;
}
