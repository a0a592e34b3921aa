// ptyfeed.cc: ptyfeed DATA PROGRAM [ARG...] runs PROGRAM ARG... TTY, where TTY is a terminal
// that holds the bytes of DATA and fails once they are read.
//
// The terminal is the slave side of a new pseudo-terminal in raw mode, so
// that every byte passes unchanged. When PROGRAM has taken all of DATA,
// the master side is closed, and the next read of the slave fails with
// EIO: a real read error after a good open and a good read. The status is
// PROGRAM's, or 128 plus the signal that ended it. Each wait has a
// deadline of 60 seconds: past it, PROGRAM is killed and the status is
// 125.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void die(const char* what) {
  std::perror(what);
  std::exit(125);
}

// Ends the run when a wait has taken 60 seconds since start: the program,
// when there is one, is killed.
void deadline(std::chrono::steady_clock::time_point start, pid_t pid, const char* what) {
  if (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) return;
  std::fprintf(stderr, "ptyfeed: no end in 60 seconds: %s\n", what);
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::exit(125);
}

// Whether the process is blocked in a read, as /proc/PID/syscall tells:
// the number of the call it waits in, or "running".
bool reading(pid_t pid) {
  char path[64], line[64] = "";
  std::snprintf(path, sizeof path, "/proc/%d/syscall", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return false;
  bool ok = std::fgets(line, sizeof line, f) && std::atol(line) == SYS_read && line[0] != 'r';
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ptyfeed DATA PROGRAM [ARG...]\n");
    return 125;
  }
  int m = posix_openpt(O_RDWR | O_NOCTTY);
  if (m < 0 || grantpt(m) != 0 || unlockpt(m) != 0) die("ptyfeed: pseudo-terminal");
  const char* tty = ptsname(m);
  int s = tty ? open(tty, O_RDWR | O_NOCTTY) : -1;
  struct termios t;
  if (s < 0 || tcgetattr(s, &t) != 0) die("ptyfeed: terminal");
  cfmakeraw(&t);
  if (tcsetattr(s, TCSANOW, &t) != 0) die("ptyfeed: raw mode");

  // The data waits in the terminal before PROGRAM starts. A terminal holds
  // a few KiB, so DATA must stay small.
  int d = open(argv[1], O_RDONLY);
  if (d < 0) die(argv[1]);
  char buf[4096];
  ssize_t n = read(d, buf, sizeof buf);
  if (n < 0 || write(m, buf, n) != n) die("ptyfeed: data");
  close(d);
  // The terminal takes the bytes in a moment after the write: wait until
  // they are all there, or the wait below could end before they arrive.
  auto start = std::chrono::steady_clock::now();
  for (int in = 0; in < n; usleep(1000)) {
    if (ioctl(s, TIOCINQ, &in) != 0) die("ptyfeed: TIOCINQ");
    deadline(start, 0, "the terminal does not take the data");
  }

  std::vector<char*> args(argv + 2, argv + argc);
  args.push_back(const_cast<char*>(tty));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) die("ptyfeed: fork");
  if (pid == 0) {
    close(m);
    close(s);
    execv(args[0], args.data());
    die(args[0]);
  }

  // Wait until PROGRAM has read everything and sits in its next read,
  // then take the terminal away: that read fails with EIO. (A read that
  // began after the terminal was gone would see its end instead.)
  int st = 0;
  bool done = false;
  start = std::chrono::steady_clock::now();
  for (;;) {
    int left = 0;
    if (ioctl(s, TIOCINQ, &left) != 0) die("ptyfeed: TIOCINQ");
    if (left == 0 && reading(pid)) break;
    if ((done = waitpid(pid, &st, WNOHANG) == pid)) break;
    deadline(start, pid, "the program does not read all of the data");
    usleep(1000);
  }
  close(s);
  close(m);
  while (!done && !(done = waitpid(pid, &st, WNOHANG) == pid)) {
    deadline(start, pid, "the program does not end after the read error");
    usleep(1000);
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}
