// utf8.h: the input read as UTF-8 text and handed on in code page 932.
#ifndef SOBREL_INPUT_UTF8_H
#define SOBREL_INPUT_UTF8_H

namespace sobrel {

// Reads the open input to its end (input.h), converts it piece by piece
// (reader.h) and hands each converted piece to draw. Stops early when the
// text stops, or when the output has failed (werr). Returns 0, or the errno
// of a failed read: a read error is that error, even when it comes in the
// middle of a character, whose bytes are then dropped.
int read_utf8(void (*draw)(const unsigned char* p, long n));

// The same for the n bytes of text at p, which are all of it, or when
// last is false the next piece of it.
void read_utf8_text(const unsigned char* p, long n, void (*draw)(const unsigned char* p, long n),
                    bool last = true);

}  // namespace sobrel

#endif
