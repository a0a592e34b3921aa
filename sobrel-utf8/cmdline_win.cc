// cmdline_win.cc: the Windows command line from UTF-16 in UTF-8, and the console's width.
#include <windows.h>

#include <cstdio>

#include "input/args.h"
#include "sobrel-utf8/cmdline.h"

namespace sobrel {

namespace {

// The first UTF-16 surrogate in w that has no partner, or 0.
unsigned lone(const wchar_t* w) {
  for (; *w; w++) {
    unsigned u = *w;
    if (u >= 0xd800 && u < 0xdc00 && w[1] >= 0xdc00 && w[1] < 0xe000)
      w++;
    else if (u >= 0xd800 && u < 0xe000)
      return u;
  }
  return 0;
}

char why[100];
int bad;             // the first argument with no UTF-8 form, or 0
unsigned surrogate;  // its first lone surrogate

// Every argument to UTF-8; the program's own name is never read and is
// converted as well as it goes.
int convert(int i, const wchar_t* w, char* s, int room) {
  DWORD flags = i == 0 ? 0 : WC_ERR_INVALID_CHARS;
  int m = WideCharToMultiByte(CP_UTF8, flags, w, -1, s, room, nullptr, nullptr);
  if (m == 0 && bad == 0) {
    bad = i;
    surrogate = lone(w);
  }
  return m;
}

}  // namespace

// The C runtime would convert the arguments to the ANSI code page, and
// every character that page lacks would become another one or "?". The
// UTF-16 command line is converted to UTF-8 instead, which holds every
// character; only a surrogate without its partner has no UTF-8 form, and
// an argument with one is refused rather than changed.
const char* utf8_cmdline(int& argc, char**& argv) {
  win_args(argc, argv, convert);
  if (bad == 0) return nullptr;
  std::snprintf(why, sizeof why, "argument %d is not Unicode text: a lone surrogate U+%04X", bad,
                surrogate);
  return why;
}

// The width of the screen buffer, at which the console wraps a line; in
// Windows Terminal it is the width of the window.
int terminal_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.dwSize.X;
}

bool output_is_terminal() {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// Standard error's console, else the console the process is attached to
// (CONOUT$), as standard output's is measured.
int tty_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return info.dwSize.X;
  HANDLE con = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (con == INVALID_HANDLE_VALUE) return 0;
  int cols = GetConsoleScreenBufferInfo(con, &info) ? info.dwSize.X : 0;
  CloseHandle(con);
  return cols;
}

}  // namespace sobrel
