// cmdline_posix.cc: the command line as the system hands it over, already bytes.
#include "sobrel/cmdline.h"

namespace sobrel {

bool chr_inexact;  // bytes are always exact

void cmdline(int&, char**&) {}

}  // namespace sobrel
