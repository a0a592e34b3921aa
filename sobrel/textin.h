// textin.h: the input file read as DOS text.
#ifndef SOBREL_SOBREL_TEXTIN_H
#define SOBREL_SOBREL_TEXTIN_H

namespace sobrel {

// Opens the input file; false when it cannot be opened or is a directory.
bool open_input(const char* path);

// Reads up to n bytes of DOS text into p: every CR is dropped and the
// first Ctrl-Z ends the input. Returns the count, 0 at the end of the
// input, or -1 on a read error with errno set.
long read_input(unsigned char* p, long n);

// Whether standard output or standard error is the open input file
// itself, a regular file.
bool input_is_output();

void close_input();

}  // namespace sobrel

#endif
