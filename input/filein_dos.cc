// filein_dos.cc: the input file through the DOS C library's handle calls, and the DOS break check.
#include <dos.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>

#include "input/filein.h"

namespace sobrel {

// O_BINARY keeps the C library's text mode away, which would drop only a
// CR before an LF and not every CR.
int file_open(const char* path) { return open(path, O_RDONLY | O_BINARY); }

// Standard input as the DOS C library hands it over, its mode untouched.
int file_stdin() { return 0; }

bool file_isdir(int fd) {
  struct stat st;
  return fstat(fd, &st) != 0 || (st.st_mode & S_IFMT) == S_IFDIR;
}

// read counts in unsigned and answers in int: at most INT_MAX bytes a call,
// so that a count is never taken for -1.
long file_read(int fd, unsigned char* p, long n) {
  return read(fd, p, static_cast<unsigned>(n > INT_MAX ? INT_MAX : n));
}

// DOS gives a handle no file identity to compare with another's: the
// output is never taken for the input here.
bool file_is_output(int) { return false; }

void file_close(int fd) { close(fd); }

// The size alone, DOS giving a handle no identity, as above.
bool file_identify(int fd, input_id& id) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  id.size = st.st_size;
  return true;
}

// The input under DOS is taken as a file on disk, whose reads never wait
// for data yet to come: the output goes out as the buffer fills.
bool file_can_wait(int) { return false; }
bool file_would_wait(int) { return false; }

// Function 0Bh of interrupt 21h, standard input status: DOS acts on a
// Ctrl-C or Ctrl-Break typed since the last call. A waiting key stays
// unread, and the answer is not needed.
void check_break() {
  union REGS r = {};
  r.h.ah = 0x0b;
  intdos(&r, &r);
}

}  // namespace sobrel
