// args_win.cc: the Windows command line, from UTF-16 to the bytes a command works in.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdlib>

#include "input/args.h"

namespace sobrel {

// The C runtime would convert the arguments to the ANSI code page, and
// every character that page lacks would become another one or "?". Each
// command converts the UTF-16 command line itself instead.
void win_args(int& argc, char**& argv, arg_conv conv) {
  int n;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  if (w == nullptr) return;

  // One block: the n + 1 pointers, then the strings one after another.
  long text = 0;
  for (int i = 0; i < n; i++) {
    int m = conv(i, w[i], nullptr, 0);
    text += m > 0 ? m : 1;
  }
  char** a = static_cast<char**>(std::malloc((n + 1) * sizeof(char*) + text));
  if (a == nullptr) {
    LocalFree(w);
    return;
  }
  char* s = reinterpret_cast<char*>(a + n + 1);
  for (int i = 0; i < n; i++) {
    a[i] = s;
    int m = conv(i, w[i], s, static_cast<int>(text));
    if (m <= 0) {
      *s = '\0';
      m = 1;
    }
    s += m;
    text -= m;
  }
  a[n] = nullptr;
  LocalFree(w);
  argc = n;
  argv = a;
}

}  // namespace sobrel
