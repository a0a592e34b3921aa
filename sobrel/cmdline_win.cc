// cmdline_win.cc: the Windows command line from UTF-16: the file name in UTF-8, the rest in CP 932.
#include <windows.h>

#include "input/args.h"
#include "sobrel/cmdline.h"

namespace sobrel {

bool chr_inexact;

namespace {

// How argument i is converted: the file name (1) to UTF-8, which
// file_open turns back into UTF-16, so that the file named is the file
// opened; the display character (2) to code page 932 without a best fit,
// so that é is not quietly drawn as e; the rest to code page 932 with the
// runtime's own flags.
int convert(int i, const wchar_t* w, char* s, int room) {
  if (i == 1)
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, w, -1, s, room, nullptr, nullptr);
  if (i == 2) {
    BOOL lost = FALSE;
    int m = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w, -1, s, room, nullptr, &lost);
    if (lost) chr_inexact = true;
    return m;
  }
  return WideCharToMultiByte(932, 0, w, -1, s, room, nullptr, nullptr);
}

}  // namespace

// The C runtime would convert the arguments to the ANSI code page, which
// is 932 only on a Japanese system: elsewhere ■ would arrive as "?". The
// conversion is done here instead, so every system gives the bytes a
// Japanese one gives, and the file name keeps every character it has. A
// file name that is not Unicode (a lone surrogate) has no UTF-8 form: it
// becomes the empty name, which no file has.
void cmdline(int& argc, char**& argv) { win_args(argc, argv, convert); }

}  // namespace sobrel
