// out_lib.cc: standard output and standard error in the library: the write functions of the engine
// that runs (out_lib.h).
#include "output/out_lib.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/grow.h"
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
  if (!grow(lib.said, lib.said_size, lib.said_len + n + 1, std::size_t{256})) return;
  std::memcpy(lib.said + lib.said_len, s, n + 1);
  lib.said_len += n;
}

}  // namespace sobrel
