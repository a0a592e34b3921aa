// textin_win.cc: DOS text input from a Windows file opened in binary, and a poll that does nothing.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "dostext.h"
#include "textin.h"

namespace sobrel {

namespace {

int fd = -1;
bool ended;  // a Ctrl-Z has been met

// The longest path Windows takes, in UTF-16 units.
wchar_t wpath[32768];

}  // namespace

// The path is code page 932, as the command line gave it; it is opened
// under its UTF-16 name, so that no ANSI code page comes between. Binary
// mode keeps the runtime's own CR LF and Ctrl-Z handling away from the
// bytes: dostext does that work, the same as on every other system.
bool open_input(const char* path) {
  if (MultiByteToWideChar(932, 0, path, -1, wpath, sizeof wpath / sizeof *wpath) == 0) return false;
  fd = _wopen(wpath, _O_RDONLY | _O_BINARY);
  if (fd < 0) return false;
  struct _stat st;
  if (_fstat(fd, &st) != 0 || (st.st_mode & _S_IFDIR) != 0) {
    _close(fd);
    fd = -1;
    return false;
  }
  ended = false;
  return true;
}

long read_input(unsigned char* p, long n) {
  // A piece may hold nothing but CRs; read on until there is text.
  while (!ended) {
    int got = _read(fd, p, static_cast<unsigned>(n));
    if (got < 0) return -1;
    if (got == 0) break;
    if (long m = dostext(p, got, ended); m > 0) return m;
  }
  return 0;
}

void close_input() {
  _close(fd);
  fd = -1;
}

void poll() {}

}  // namespace sobrel
