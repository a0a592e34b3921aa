// cmdline_posix.cc: the command line as the system hands it over, and the terminal's width.
#include <fcntl.h>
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

bool output_is_terminal() { return isatty(1) != 0; }

int tty_columns() {
  winsize w;
  if (ioctl(2, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
  // O_NOCTTY: a run without a controlling terminal does not take one.
  int fd = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  int cols = ioctl(fd, TIOCGWINSZ, &w) == 0 ? w.ws_col : 0;
  close(fd);
  return cols;
}

}  // namespace sobrel
