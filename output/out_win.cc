// out_win.cc: standard output in binary, so CR LF is not doubled; UTF-8 text to a console as text.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "output/out.h"

namespace sobrel {

namespace {

bool binary;
bool utf8;  // the output is UTF-8 text

// A console that UTF-8 text is written to, with the first bytes of a
// character that the last piece ended in the middle of.
struct console {
  HANDLE h;
  char tail[4];
  int ntail;
};
console con_out, con_err;

// Whether the handle of stream fd is a console; a file or a pipe is not.
HANDLE console_of(int fd) {
  auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) ? h : nullptr;
}

// The length of the UTF-8 character that begins with byte b.
int seq(unsigned char b) { return b < 0xc0 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4; }

// The end of the last whole character in p[0..n): n, or where a
// character begins that p ends in the middle of.
long whole(const char* p, long n) {
  for (long j = n - 1; j >= 0 && j >= n - 3; j--) {
    auto b = static_cast<unsigned char>(p[j]);
    if ((b & 0xc0) != 0x80) return j + seq(b) > n ? j : n;
  }
  return n;
}

// Converts n bytes of whole characters to UTF-16 and writes them.
bool put(console& c, const char* p, long n) {
  static wchar_t w[4096];  // a UTF-8 byte never gives more than one unit
  while (n > 0) {
    long k = n < 4096 ? n : whole(p, 4096);
    int m = MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(k), w, 4096);
    for (const wchar_t* q = w; m > 0;) {
      DWORD done;
      if (!WriteConsoleW(c.h, q, static_cast<DWORD>(m), &done, nullptr) || done == 0) {
        errno = EIO;
        return false;
      }
      q += done;
      m -= static_cast<int>(done);
    }
    p += k;
    n -= k;
  }
  return true;
}

// A console shows each write as the characters it holds: WriteConsoleW
// takes UTF-16, so the console's code page does not matter, nothing of
// the console's state is changed that would outlast the run, and a
// character cut between two writes is put together first. (A console
// switched to code page 65001 instead would keep that page after the run,
// and older ones mishandle a character split between writes.)
bool write_console(console& c, const char* p, long n) {
  if (c.ntail > 0) {
    int need = seq(static_cast<unsigned char>(c.tail[0])) - c.ntail;
    while (need > 0 && n > 0 && (static_cast<unsigned char>(*p) & 0xc0) == 0x80) {
      c.tail[c.ntail++] = *p++;
      n--;
      need--;
    }
    if (need > 0 && n == 0) return true;  // still cut: wait for more
    int t = c.ntail;
    c.ntail = 0;
    if (!put(c, c.tail, t)) return false;
  }
  long k = whole(p, n);
  std::memcpy(c.tail, p + k, n - k);
  c.ntail = static_cast<int>(n - k);
  return put(c, p, k);
}

}  // namespace

void utf8_output() { utf8 = true; }

bool out(const char* p, long n) {
  // The writers put CR LF themselves; in the runtime's text mode every
  // LF would become another CR LF.
  if (!binary) {
    _setmode(1, _O_BINARY);
    binary = true;
    if (utf8) con_out.h = console_of(1);
  }
  if (con_out.h != nullptr) return write_console(con_out, p, n);
  while (n > 0) {
    int w = _write(1, p, static_cast<unsigned>(n));
    if (w < 0) return false;
    p += w;
    n -= w;
  }
  return true;
}

// Messages are whole lines; to a file or a pipe they go through the
// runtime's text mode, each line ending in CR LF as Windows text does.
// The runtime buffers standard error that is not a console until the run
// ends, so each line is flushed as it is written: it is in the file even
// when the process is ended before its streams are.
void message(const char* s) {
  static bool known;
  if (!known) {
    con_err.h = console_of(2);
    known = true;
  }
  if (con_err.h == nullptr || !write_console(con_err, s, static_cast<long>(std::strlen(s)))) {
    std::fputs(s, stderr);
    std::fflush(stderr);
  }
}

}  // namespace sobrel
