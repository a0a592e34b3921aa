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

// Puts the glyph of code into buff: the font code of a two-byte character
// is its JIS X 0208 code, else the code of its twin (below), else 0.
void read_ptn();

// Shift_JIS pair (lead byte high) to JIS X 0208 code (row high, cell low),
// or 0 for a pair that is not a JIS X 0208 position.
unsigned jmstojis(unsigned sjis);

// The JIS code of the twin of a Shift_JIS pair of lead bytes 0xFA-0xFC: the
// other code page 932 code of the same character, whose glyph the font has
// (JIS X 0208, NEC row 13 or the NEC-selected rows 0x79-0x7C). 0 for any
// other pair, and for one that code page 932 does not assign.
unsigned twin(unsigned sjis);

// The font service: puts the glyph of font code jis into buff. A code
// 0x2900 + b is the single-byte character b; any other code is JIS X 0208.
void font(unsigned jis);

}  // namespace sobrel

#endif
