// out_lib.cc: standard output and standard error in the library: the write functions of the engine
// that runs (out_lib.h).
#include "output/out_lib.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "output/out.h"

namespace sobrel {

bool out(const char* p, long n) {
  auto& lib = *state_of<lib_streams>;
  if (lib.failed) {
    errno = EIO;
    return false;
  }
  if (lib.out(lib.user, p, static_cast<std::size_t>(n)) != 0) {
    lib.failed = true;
    errno = EIO;
    return false;
  }
  lib.written += n;
  return true;
}

// A program's output is its own: nothing to tell a console.
void utf8_output() {}

// A message that finds no memory to be kept still goes to report.
void message(const char* s) {
  auto& lib = *state_of<lib_streams>;
  if (s == lib.left_out) return;
  std::size_t n = std::strlen(s);
  if (lib.report != nullptr) lib.report(lib.user, s, n);
  if (lib.said_len + n + 1 > lib.said_size) {
    std::size_t size = lib.said_size > 0 ? lib.said_size : 256;
    while (size < lib.said_len + n + 1) size *= 2;
    char* p = static_cast<char*>(std::realloc(lib.said, size));
    if (p == nullptr) return;
    lib.said = p;
    lib.said_size = size;
  }
  std::memcpy(lib.said + lib.said_len, s, n + 1);
  lib.said_len += n;
}

}  // namespace sobrel
