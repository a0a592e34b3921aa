// args.h: the Windows command line, from UTF-16 to the bytes a command works in.
#ifndef SOBREL_INPUT_ARGS_H
#define SOBREL_INPUT_ARGS_H

#include <wchar.h>

namespace sobrel {

// Converts argument i, w, into room bytes at s, or only counts them when
// s is nullptr: returns the bytes with the NUL, or 0 when it has no form
// in those bytes.
using arg_conv = int (*)(int i, const wchar_t* w, char* s, int room);

// Makes argc and argv the arguments of the UTF-16 command line, each
// converted by conv, in one block that lasts the run. An argument that
// has no form becomes the empty string, which names no file. When the
// command line cannot be had, the runtime's arguments are kept.
void win_args(int& argc, char**& argv, arg_conv conv);

}  // namespace sobrel

#endif
