// sink.h: an output device in memory, for checking what the writers write.
#ifndef SOBREL_SINK_H
#define SOBREL_SINK_H

#include <string>

#include "output/out.h"

extern std::string sunk;  // every byte handed to the device
extern int sink_errno;    // when not 0, the device fails with this errno

// What was written since the last call, the output buffer flushed first.
inline std::string taken() {
  sobrel::flush();
  std::string s = sunk;
  sunk.clear();
  return s;
}

#endif
