// quote.h: a file name made fit for a one-line diagnostic.
#ifndef SOBREL_TEXT_QUOTE_H
#define SOBREL_TEXT_QUOTE_H

namespace sobrel {

// The name as it is when nothing in it needs an escape. What does: a
// control character (C0, DEL, C1), a bidi control that would reorder the
// rest of the line (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069), and every byte that is not part of valid UTF-8, as in a
// Shift_JIS name. Such a name is shown as a shell would take it back:
// its shown parts between single quotes, each run of escaped bytes as
// $'...' with \n, \t and the other letter escapes or \ooo in octal, and a
// single quote as \'; "a\nb" is 'a'$'\n''b'. An empty name is ''. A
// quoted answer lasts until the next call. Plain C strings keep the tool
// free of the C++ library, which would slow every start.
const char* quote(const char* name);

}  // namespace sobrel

#endif
