// cmdline_posix.cc: the command line as the system hands it over, already bytes.
#include "sobrel/cmdline.h"

namespace sobrel {

void cmdline(int&, char**&) {}

}  // namespace sobrel
