// cmdline_win.cc: the Windows command line, read in UTF-16 and converted to code page 932.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdlib>

#include "sobrel/cmdline.h"

namespace sobrel {

// The C runtime would convert the arguments to the ANSI code page, which
// is 932 only on a Japanese system: elsewhere ■ would arrive as "?". The
// conversion to 932 is done here instead, with the same default flags as
// the runtime's, so every system gives the bytes a Japanese one gives.
void cmdline(int& argc, char**& argv) {
  int n;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  if (w == nullptr) return;  // keep the runtime's arguments

  // One block: the n + 1 pointers, then the strings one after another.
  long text = 0;
  for (int i = 0; i < n; i++)
    text += WideCharToMultiByte(932, 0, w[i], -1, nullptr, 0, nullptr, nullptr);
  char** a = static_cast<char**>(std::malloc((n + 1) * sizeof(char*) + text));
  if (a == nullptr) {
    LocalFree(w);
    return;
  }
  char* s = reinterpret_cast<char*>(a + n + 1);
  for (int i = 0; i < n; i++) {
    a[i] = s;
    int m = WideCharToMultiByte(932, 0, w[i], -1, s, static_cast<int>(text), nullptr, nullptr);
    s += m;
    text -= m;
  }
  a[n] = nullptr;
  LocalFree(w);
  argc = n;
  argv = a;
}

}  // namespace sobrel
