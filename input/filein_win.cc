// filein_win.cc: the input file through the Windows C runtime, and no check for a break.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "input/filein.h"

namespace sobrel {

namespace {

// The longest path Windows takes, in UTF-16 units.
wchar_t wpath[32768];

}  // namespace

// The path is UTF-8, as both commands' command lines give it; it is
// opened under its UTF-16 name, so that no ANSI code page, and no best
// fit into one, comes between.
int file_open(const char* path) {
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wpath,
                          sizeof wpath / sizeof *wpath) == 0) {
    errno = GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ENAMETOOLONG : EILSEQ;
    return -1;
  }
  int fd = _wopen(wpath, _O_RDONLY | _O_BINARY);
  // Windows refuses to open a directory as access denied; say what it is,
  // as POSIX does.
  if (fd < 0 && errno == EACCES) {
    DWORD a = GetFileAttributesW(wpath);
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
  }
  return fd;
}

// The C runtime opens standard input in text mode, which ends it at a
// Ctrl-Z and drops the CR of each CR LF before the reader counts it.
int file_stdin() {
  _setmode(0, _O_BINARY);
  return 0;
}

bool file_isdir(int fd) {
  struct _stat st;
  return _fstat(fd, &st) != 0 || (st.st_mode & _S_IFDIR) != 0;
}

long file_read(int fd, unsigned char* p, long n) { return _read(fd, p, static_cast<unsigned>(n)); }

namespace {

// One file: a disk file with the same file ID on the same volume, with
// text still to read (an empty one can never be read back). Wine
// reports volume 0 for a standard output it was handed by the system
// below: an unknown volume is taken to match. An input that was given
// handle h itself found h closed.
bool same(int fd, int h) {
  if (fd == h) return false;
  auto in = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  auto out = reinterpret_cast<HANDLE>(_get_osfhandle(h));
  FILE_ID_INFO a, b;
  LARGE_INTEGER size;
  if (GetFileType(out) != FILE_TYPE_DISK || !GetFileSizeEx(in, &size) || size.QuadPart == 0 ||
      !GetFileInformationByHandleEx(in, FileIdInfo, &a, sizeof a) ||
      !GetFileInformationByHandleEx(out, FileIdInfo, &b, sizeof b))
    return false;
  bool volume = a.VolumeSerialNumber == b.VolumeSerialNumber || a.VolumeSerialNumber == 0 ||
                b.VolumeSerialNumber == 0;
  return volume && std::memcmp(&a.FileId, &b.FileId, sizeof a.FileId) == 0;
}

}  // namespace

bool file_is_output(int fd) { return same(fd, 1) || same(fd, 2); }

void file_close(int fd) { _close(fd); }

// The volume's serial number and the file's index on it, which every
// Windows file system gives.
bool file_identify(int fd, input_id& id) {
  BY_HANDLE_FILE_INFORMATION a;
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &a)) return false;
  id.dev = a.dwVolumeSerialNumber;
  id.ino = (static_cast<unsigned long long>(a.nFileIndexHigh) << 32) | a.nFileIndexLow;
  id.size = static_cast<long long>((static_cast<unsigned long long>(a.nFileSizeHigh) << 32) |
                                   a.nFileSizeLow);
  return true;
}

bool file_can_wait(int fd) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK;
}

// A pipe tells how many bytes wait in it; a pipe whose writer has gone
// fails to tell, and its read ends at once. A console or other character
// device cannot be asked without taking its input events, so a read of
// it is always taken to wait.
bool file_would_wait(int fd) {
  auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (GetFileType(h) != FILE_TYPE_PIPE) return true;
  DWORD n = 0;
  return PeekNamedPipe(h, nullptr, 0, nullptr, &n, nullptr) && n == 0;
}

void check_break() {}

}  // namespace sobrel
