// pipe_none.cc: standard output as the system gives it, where a pipe's size cannot be set.
#include "output/out.h"

namespace sobrel {

void grow_pipe() {}

}  // namespace sobrel
