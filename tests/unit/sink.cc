// sink.cc: the output device of the unit tests: appends to a string.
#include "sink.h"

#include <cerrno>

#include "banner.h"

std::string sunk;
int sink_errno;

namespace sobrel {

// As the tool's own device: blocks start on 16-byte boundaries, so that
// the tests see the bytes skipped before them left out.
extern const int out_align = 16;

bool out(const piece* v, int k) {
  if (sink_errno != 0) {
    errno = sink_errno;
    return false;
  }
  for (int i = 0; i < k; i++) sunk.append(v[i].p, v[i].n);
  return true;
}

}  // namespace sobrel
