// file.cc: the input file in memory of the fuzz targets, in the place of the platform's.
#include "fuzz/file.h"

#include <cerrno>
#include <cstring>

#include "input/filein.h"

namespace fuzz_file {

namespace {

const unsigned char* text;
std::size_t size, at, step;
long reads;  // reads so far

}  // namespace

void start(const unsigned char* p, std::size_t n, std::size_t piece) {
  text = p;
  size = n;
  at = 0;
  step = piece;
  reads = 0;
}

}  // namespace fuzz_file

namespace sobrel {

using namespace fuzz_file;

int file_open(const char*) {
  errno = ENOENT;
  return -1;
}

bool file_isdir(int) { return false; }

long file_read(int, unsigned char* p, long n) {
  std::size_t m = size - at < step ? size - at : step;
  if (static_cast<std::size_t>(n) < m) m = n;
  if (m > 0) std::memcpy(p, text + at, m);
  at += m;
  reads++;
  return static_cast<long>(m);
}

int file_stdin() { return 0; }

bool file_is_output(int) { return false; }

void file_close(int) {}

bool file_identify(int, input_id&) { return true; }

bool file_can_wait(int) { return true; }

// Every other read waits, so that what is ready goes out between the
// writes of a full buffer too.
bool file_would_wait(int) { return reads % 2 == 1; }

void check_break() {}

}  // namespace sobrel
