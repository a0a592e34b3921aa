// textin_win.cc: the input file through the Windows C runtime, and a poll that does nothing.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "filein.h"
#include "textin.h"

namespace sobrel {

namespace {

// The longest path Windows takes, in UTF-16 units.
wchar_t wpath[32768];

}  // namespace

// The path is code page 932, as the command line gave it; it is opened
// under its UTF-16 name, so that no ANSI code page comes between.
int file_open(const char* path) {
  if (MultiByteToWideChar(932, 0, path, -1, wpath, sizeof wpath / sizeof *wpath) == 0) return -1;
  return _wopen(wpath, _O_RDONLY | _O_BINARY);
}

bool file_isdir(int fd) {
  struct _stat st;
  return _fstat(fd, &st) != 0 || (st.st_mode & _S_IFDIR) != 0;
}

long file_read(int fd, unsigned char* p, long n) { return _read(fd, p, static_cast<unsigned>(n)); }

// One file: a disk file on the same volume with the same file index. An
// input that was given handle 1 itself found standard output closed.
bool file_is_stdout(int fd) {
  if (fd == 1) return false;
  auto in = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  auto out = reinterpret_cast<HANDLE>(_get_osfhandle(1));
  BY_HANDLE_FILE_INFORMATION a, b;
  return GetFileType(out) == FILE_TYPE_DISK && GetFileInformationByHandle(in, &a) &&
         GetFileInformationByHandle(out, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

void file_close(int fd) { _close(fd); }

void poll() {}

}  // namespace sobrel
