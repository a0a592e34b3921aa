// device.cc: the output device in memory of the fuzz targets, in the place of the tool's own.
#include "fuzz/device.h"

#include <cerrno>

#include "output/out.h"

namespace fuzz_device {

std::string got;
long room;
bool failed;
bool late;

namespace {

bool discard;  // while the state of an earlier input is flushed away

}  // namespace

void start(long r) {
  discard = true;
  sobrel::flush();
  discard = false;
  sobrel::state_of<sobrel::out_state>->werr = 0;
  got.clear();
  failed = late = false;
  room = r;
}

const char* failure(const std::string& want, long size) {
  if (sobrel::state_of<sobrel::out_state>->werr != ENOSPC) return "a failed write not reported";
  if (late) return "written to after a failed write";
  if (size <= room) return "a write failed below the limit";
  if (want.compare(0, got.size(), got) != 0) return "output before the failure differs";
  return nullptr;
}

std::size_t difference(const std::string& want) {
  std::size_t d = 0;
  while (d < got.size() && d < want.size() && got[d] == want[d]) d++;
  return d;
}

}  // namespace fuzz_device

namespace sobrel {

bool out(const char* p, long n) {
  using namespace fuzz_device;
  if (discard) return true;
  if (failed) late = true;
  if (room >= 0 && n > room - static_cast<long>(got.size())) {
    failed = true;
    errno = ENOSPC;
    return false;
  }
  got.append(p, n);
  return true;
}

}  // namespace sobrel
