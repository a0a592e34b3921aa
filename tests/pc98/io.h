// io.h: a host stand-in for the DOS compiler's io.h: the handle calls open,
// read and close, setmode, and O_BINARY. The host has no text mode, so
// binary mode is no flag here.
#ifndef SOBREL_STANDIN_IO_H
#define SOBREL_STANDIN_IO_H

#include <fcntl.h>
#include <unistd.h>

#ifndef O_BINARY
#define O_BINARY 0
#endif
int setmode(int fd, int mode);

#endif
