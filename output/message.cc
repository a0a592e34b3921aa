// message.cc: the diagnostics of both commands on standard error, and the end of a run.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/out.h"

namespace sobrel {

const char* me = "sobrel";

void note(const char* format, ...) {
  static char line[1024];
  std::va_list a;
  va_start(a, format);
  int n = std::vsnprintf(line, sizeof line, format, a);
  va_end(a);
  char* s = line;
  if (n >= static_cast<int>(sizeof line) &&
      (s = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1))) != nullptr) {
    va_start(a, format);
    std::vsnprintf(s, static_cast<std::size_t>(n) + 1, format, a);
    va_end(a);
  }
  message(s != nullptr ? s : line);
  if (s != line) std::free(s);
}

void complain(const char* what, const char* why) {
  note("%s: %s%s%s\n", me, what, *why ? ": " : "", why);
}

int end(int status) {
  flush();
  if (int e = state_of<out_state>->werr; e != 0) {
    complain("standard output", std::strerror(e));
    return 1;
  }
  return status;
}

}  // namespace sobrel
