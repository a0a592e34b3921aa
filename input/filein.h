// filein.h: the platform's file calls under the input of input.cc, and
// its check for a break.
#ifndef SOBREL_INPUT_FILEIN_H
#define SOBREL_INPUT_FILEIN_H

#include "input/input.h"

namespace sobrel {

// Opens the file for reading in binary, so that no C library text mode
// comes between: the DOS text reader drops the CRs and stops at a Ctrl-Z
// itself, and the UTF-8 reader counts every byte.
// The path is bytes as POSIX and DOS name files, and UTF-8 on Windows.
// Returns a handle, or -1 with errno set.
int file_open(const char* path);

// Standard input made ready to be read as file_open's files are, in
// binary, with no C library text mode that would end it at a Ctrl-Z or
// take the CRs out of the offsets; returns its handle, 0.
int file_stdin();

// Whether the open file is a directory, or cannot be examined.
bool file_isdir(int fd);

// Reads up to n bytes into p: the count, 0 at the end of the file, or -1
// on a read error with errno set.
long file_read(int fd, unsigned char* p, long n);

// Whether standard output or standard error is the same regular file as
// the open file, and that file is not empty: what either writes would be
// read back, and a message about it written again, without end.
bool file_is_output(int fd);

void file_close(int fd);

// The open file's device, number and size (input.h), false when it
// cannot be examined.
bool file_identify(int fd, input_id& id);

// Whether a read of the open file can wait for data yet to come, as from
// a pipe or a terminal; never for a file on disk, whose data is all
// there. Asked once, after the open.
bool file_can_wait(int fd);

// Whether the next read of such a file would wait now, no data being
// there yet. Asked before each read; it reads nothing.
bool file_would_wait(int fd);

// Between pieces of input: lets the system act on a Ctrl-C or Ctrl-Break
// typed meanwhile, where it waits for such a check. It reads no input.
void check_break();

}  // namespace sobrel

#endif
