// device.h: the output device in memory that both fuzz targets write to.
//
// device.cc puts it in the place of the tool's own device (out). It takes
// room bytes and fails every write after that with ENOSPC, or takes
// everything when room is -1.
#ifndef SOBREL_FUZZ_DEVICE_H
#define SOBREL_FUZZ_DEVICE_H

#include <string>

namespace fuzz_device {

extern std::string got;  // what the tool handed to its output device
extern long room;        // bytes the device takes before it fails, or -1
extern bool failed;      // the device has failed a write
extern bool late;        // and has been written to after that

// Starts the device anew for one input, which it fails after room bytes
// (-1: never): whatever the last input left in the tool's buffer is
// flushed away unseen, and its write error forgotten.
void start(long room);

// What is wrong with a device that failed, the model's output being want
// of size bytes: the failure not reported, a write after it, a failure
// below its room, or output that is not the start of want; nullptr when
// nothing is.
const char* failure(const std::string& want, long size);

// Where got first differs from want: the length of their common start.
std::size_t difference(const std::string& want);

}  // namespace fuzz_device

#endif
