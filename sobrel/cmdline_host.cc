// cmdline_host.cc: the command line as the system hands it over, already bytes.
#include "cmdline.h"

namespace sobrel {

void cmdline(int&, char**&) {}

}  // namespace sobrel
