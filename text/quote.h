// quote.h: a file name made fit for a one-line diagnostic.
#ifndef SOBREL_TEXT_QUOTE_H
#define SOBREL_TEXT_QUOTE_H

namespace sobrel {

// The name as it is when it holds no control byte (0x00-0x1F, 0x7F).
// Otherwise the name in double quotes with C escapes: \n, \t and the
// other letter escapes, \ooo in octal for the rest of the control bytes,
// and \" and \\ for a quote and a backslash. A Shift_JIS pair passes
// whole, so a trail byte 0x5C stays the second half of its character.
// A quoted answer lasts until the next call. Plain C strings keep the
// tool free of the C++ library, which would slow every start.
const char* quote(const char* name);

}  // namespace sobrel

#endif
