// cmdline_web.cc: the command line as the web page builds it, in UTF-8 already, with no terminal.
#include "sobrel-utf8/cmdline.h"

namespace sobrel {

const char* utf8_cmdline(int&, char**&) { return nullptr; }

// The page is no terminal: -t takes $COLUMNS, which a page does not
// set, else 80.
int terminal_columns() { return 0; }

}  // namespace sobrel
