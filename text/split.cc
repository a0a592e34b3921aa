// split.cc: the lead byte that waits between two pieces of text.
#include "text/split.h"

namespace sobrel {

unsigned char lead;

}  // namespace sobrel
