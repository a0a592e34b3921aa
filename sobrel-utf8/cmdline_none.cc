// cmdline_none.cc: a command line in UTF-8 already and no terminal: the web page's, which
// builds its command line itself, and the library's, which builds one from its options.
#include "sobrel-utf8/cmdline.h"

namespace sobrel {

const char* utf8_cmdline(int&, char**&) { return nullptr; }

// Neither is a terminal: -t takes $COLUMNS, else 80.
int terminal_columns() { return 0; }
int tty_columns() { return 0; }
bool output_is_terminal() { return false; }

}  // namespace sobrel
