// stopwatch.cc: times commands, keeping the fastest of several runs and the peak memory.
//
//   stopwatch RUNS OUT CMD ARGS... [:: CMD ARGS...]...
//
// Runs each command RUNS times with standard input from /dev/null and
// standard output to the file OUT, taking the commands in turn, one round
// after another, so that a slow spell of the machine falls on all of them
// alike. For each command it prints one line: the fastest wall time in
// seconds, the largest peak resident set size in KiB, its time over that
// of the last command in the same round (the median, the lowest and the
// highest of these ratios), and the median wall time. It fails when a run
// does.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

extern char** environ;

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// One run: the wall time from spawn to exit, and the child's peak RSS.
bool run(char** argv, const char* out, double& wall, long& rss) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  double t0 = now();
  pid_t pid;
  int err = posix_spawnp(&pid, argv[0], &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (err != 0) {
    std::fprintf(stderr, "stopwatch: %s: %s\n", argv[0], std::strerror(err));
    return false;
  }
  int status;
  rusage ru;
  if (wait4(pid, &status, 0, &ru) != pid) return false;
  wall = now() - t0;
  rss = ru.ru_maxrss;  // KiB on Linux
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "stopwatch: %s failed (status %d)\n", argv[0], status);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: stopwatch RUNS OUT CMD ARGS... [:: CMD ARGS...]...\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  const char* out = argv[2];
  if (runs < 1) {
    std::fprintf(stderr, "stopwatch: RUNS must be at least 1\n");
    return 2;
  }

  // Split the rest at "::" into NULL-terminated argument vectors.
  std::vector<char**> cmds;
  cmds.push_back(argv + 3);
  for (int i = 3; i < argc; i++) {
    if (std::strcmp(argv[i], "::") == 0) {
      argv[i] = nullptr;
      cmds.push_back(argv + i + 1);
    }
  }

  std::size_t m = cmds.size();
  std::vector<double> best(m, 1e30), wall(m);
  std::vector<long> peak(m, 0);
  std::vector<std::vector<double>> ratio(m), walls(m);
  for (int r = 0; r < runs; r++) {
    for (std::size_t c = 0; c < m; c++) {
      long rss;
      if (!run(cmds[c], out, wall[c], rss)) return 1;
      best[c] = std::min(best[c], wall[c]);
      walls[c].push_back(wall[c]);
      peak[c] = std::max(peak[c], rss);
    }
    for (std::size_t c = 0; c < m; c++) ratio[c].push_back(wall[c] / wall[m - 1]);
  }
  auto median = [](std::vector<double>& q) {
    std::sort(q.begin(), q.end());
    return q.size() % 2 ? q[q.size() / 2] : (q[q.size() / 2 - 1] + q[q.size() / 2]) / 2;
  };
  for (std::size_t c = 0; c < m; c++) {
    std::vector<double>& q = ratio[c];
    double mid = median(q);
    std::printf("%.6f %ld %.4f %.4f %.4f %.6f\n", best[c], peak[c], mid, q.front(), q.back(),
                median(walls[c]));
  }
  return 0;
}
