// pipe_none.cc: standard output as the system gives it, where a pipe's size cannot be set.
#include "out/out.h"

namespace sobrel {

void grow_pipe() {}

}  // namespace sobrel
