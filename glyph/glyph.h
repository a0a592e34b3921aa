// glyph.h: the character pair, the glyph buffer and the glyph fetch.
#ifndef SOBREL_GLYPH_GLYPH_H
#define SOBREL_GLYPH_GLYPH_H

namespace sobrel {

// The character being drawn: lead byte and trail byte of a two-byte
// character, or 0 and the byte of a single-byte one.
extern unsigned char code[2];

// The font service's answer: bytes 0 and 1 are not used; the bitmap starts
// at byte 2, top row first, leftmost dot in the high bit. A 16 x 16 glyph
// has two bytes a row (bytes 2 to 33), an 8 x 16 glyph one (bytes 2 to 17).
// 34 bytes placed in a cache line of their own (see sjis.cc).
extern unsigned char (&buff)[34];

// Puts the glyph of code into buff.
void read_ptn();

// Shift_JIS pair (lead byte high) to JIS X 0208 code (row high, cell low),
// or 0 for a pair that is not a JIS X 0208 position.
unsigned jmstojis(unsigned sjis);

// The font service: puts the glyph of font code jis into buff. A code
// 0x2900 + b is the single-byte character b; any other code is JIS X 0208.
void font(unsigned jis);

}  // namespace sobrel

#endif
