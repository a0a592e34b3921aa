// filein_mem.cc: standard input a text held in memory, and no files: the input of the web page
// and of the library.
#include <cerrno>
#include <cstring>

#include "input/filein.h"
#include "input/stdin_mem.h"

namespace sobrel {

namespace {

const unsigned char* text;
long left;  // the bytes of text not read yet

}  // namespace

void mem_stdin(const unsigned char* p, long n) {
  text = p;
  left = n;
}

// Neither has files of its own: every name is one that does not exist.
int file_open(const char*) {
  errno = ENOENT;
  return -1;
}

int file_stdin() { return 0; }

bool file_isdir(int) { return false; }

long file_read(int, unsigned char* p, long n) {
  long k = n < left ? n : left;
  std::memcpy(p, text, static_cast<std::size_t>(k));
  text += k;
  left -= k;
  return k;
}

bool file_is_output(int) { return false; }

void file_close(int) {}

// No files, and nothing to tell apart.
bool file_identify(int, input_id&) { return true; }

// The whole text is there before the run: no read waits, so nothing
// asks whether one would, and the blocks go out only as the buffer
// fills.
bool file_can_wait(int) { return false; }

bool file_would_wait(int) { return false; }

void check_break() {}

}  // namespace sobrel
