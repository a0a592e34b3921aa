// sink.cc: the output device of the unit tests: appends to a string.
#include "sink.h"

#include <cerrno>

#include "output/out.h"

std::string sunk;
int sink_errno;

namespace sobrel {

bool out(const char* p, long n) {
  if (sink_errno != 0) {
    errno = sink_errno;
    return false;
  }
  sunk.append(p, n);
  return true;
}

}  // namespace sobrel
