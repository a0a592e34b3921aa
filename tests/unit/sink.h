// sink.h: an output device in memory, for checking what the writers write.
#ifndef SOBREL_SINK_H
#define SOBREL_SINK_H

#include <string>

extern std::string sunk;  // every byte handed to the device
extern int sink_errno;    // when not 0, the device fails with this errno

#endif
