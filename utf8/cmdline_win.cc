// cmdline_win.cc: the Windows command line from UTF-16 in UTF-8, and the console's width.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "utf8/cmdline.h"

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

}  // namespace

// The C runtime would convert the arguments to the ANSI code page, and
// every character that page lacks would become another one or "?". The
// UTF-16 command line is converted to UTF-8 instead, which holds every
// character; only a surrogate without its partner has no UTF-8 form, and
// an argument with one is refused rather than changed. The program's own
// name is never read and is converted as well as it goes.
const char* utf8_cmdline(int& argc, char**& argv) {
  int n;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  if (w == nullptr) return nullptr;  // keep the runtime's arguments

  // One block: the n + 1 pointers, then the strings one after another.
  auto conv = [&](int i, char* s, long room) {
    DWORD flags = i == 0 ? 0 : WC_ERR_INVALID_CHARS;
    return WideCharToMultiByte(CP_UTF8, flags, w[i], -1, s, static_cast<int>(room), nullptr,
                               nullptr);
  };
  long text = 0;
  for (int i = 0; i < n; i++) {
    int m = conv(i, nullptr, 0);
    if (m == 0) {
      std::snprintf(why, sizeof why, "argument %d is not Unicode text: a lone surrogate U+%04X", i,
                    lone(w[i]));
      LocalFree(w);
      return why;
    }
    text += m;
  }
  char** a = static_cast<char**>(std::malloc((n + 1) * sizeof(char*) + text));
  if (a == nullptr) {
    LocalFree(w);
    return nullptr;
  }
  char* s = reinterpret_cast<char*>(a + n + 1);
  for (int i = 0; i < n; i++) {
    a[i] = s;
    int m = conv(i, s, text);
    s += m;
    text -= m;
  }
  a[n] = nullptr;
  LocalFree(w);
  argc = n;
  argv = a;
  return nullptr;
}

// The width of the screen buffer, at which the console wraps a line; in
// Windows Terminal it is the width of the window.
int terminal_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.dwSize.X;
}

}  // namespace sobrel
