// input.h: the input of both commands, opened once and read piece by piece.
#ifndef SOBREL_INPUT_INPUT_H
#define SOBREL_INPUT_INPUT_H

#include "base/state.h"

namespace sobrel {

// The input open (see base/state.h).
struct input_state {
  int fd = -1;
  bool ended;  // a Ctrl-Z has been met
  bool live;   // a read can wait for data yet to come
};

// Opens the file at path, or standard input when path is nullptr. Returns
// 0, or the errno of why it cannot be read: EISDIR for a directory.
int open_input(const char* path);

// Whether standard output or standard error is the open input file: output
// appended to its own input would be read back without end.
bool input_is_output();

// Reads the next piece of the input, up to n bytes, into p: the count, 0
// at the end, or -1 on a read error with errno set. Before a read that
// would wait, as from a pipe or a terminal, the blocks that are complete
// go out: a reader of a live feed sees each one when its text has come.
// The block still pending waits for the text that completes it.
long read_input(unsigned char* p, long n);

// The same, read as DOS text: every CR is dropped and the first Ctrl-Z
// ends the input. A count of 0 comes only at the end.
long read_dos(unsigned char* p, long n);

// Closes the input; standard input is left open.
void close_input();

// What tells the open file from another, and its size: a picture reads a
// file on disk twice, and its second open must find the file that the
// first read, as large as it was. The device and the file's number on it
// where the system has them, 0 where it has none.
struct input_id {
  unsigned long long dev, ino;
  long long size;
};

// The open input's; false when it cannot be examined.
bool identify_input(input_id& id);

}  // namespace sobrel

#endif
