// io.h: a host stand-in for the DOS compiler's setmode and O_BINARY.
#ifndef SOBREL_STANDIN_IO_H
#define SOBREL_STANDIN_IO_H

#ifndef O_BINARY
#define O_BINARY 0x8000
#endif
int setmode(int fd, int mode);

#endif
