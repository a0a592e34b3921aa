// cmdline_posix.cc: the command line as the system hands it over, and the terminal's width.
#include <sys/ioctl.h>
#include <unistd.h>

#include "sobrel-utf8/cmdline.h"

namespace sobrel {

const char* utf8_cmdline(int&, char**&) { return nullptr; }

int terminal_columns() {
  winsize w;
  if (!isatty(1) || ioctl(1, TIOCGWINSZ, &w) != 0) return 0;
  return w.ws_col;
}

}  // namespace sobrel
