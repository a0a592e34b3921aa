// banner.h: the display strings, the pending block, the composer and the
// scan loop over it.
#ifndef SOBREL_BANNER_BANNER_H
#define SOBREL_BANNER_BANNER_H

namespace sobrel {

inline constexpr int rows = 16, cols = 10;
// A dot is at most 4 bytes, so a row of ten columns is at most 320 bytes.
inline constexpr int row_max = cols * 8 * 4;

// The display character for a set dot (1 to 4 bytes, NUL-terminated) and
// as many spaces for a clear dot.
extern char chr[5];
extern char space[5];

// The pending block: sixteen dot rows, row 0 on top, and the columns used.
// It is built at the free place of the output buffer, hi, with room for a
// block of the widest dots behind it. sobrel's writers lay it out as a
// full block is written: row r starts at hi + r * width, width being the
// bytes of a row of ten columns (80 dots of strlen(chr) bytes), and every
// row holds 8 * con dots.
extern char* hi;
extern int width;
extern int con;

// sobrel's blocks, CR LF and the DOS console's full form (blocks.cc):
// prepares the dot strings and width once chr and space are set.
void mkdots();

// sobrel-utf8's blocks in lines instead (lines.cc): every row of a full
// block ends in LF as a partial block's rows do, a set dot is the set
// bytes of the display text, a clear dot clear spaces (both 1 to 16).
void mklines(const char* text, int set, int clear);

void empty();      // start an empty block at the free place of the output buffer
void print_ptn();  // add the glyph in buff to the block
void print();      // write the block as a partial block and empty it (sobrel)
void pr();         // write the block as a full block and empty it (sobrel)

// Hands every character of n bytes of DOS text to read_ptn and print_ptn,
// through the scan loop of the composer's variant for the display
// character (see variants.h). A lead byte at the end of p pairs with the
// first byte of the next call.
void walk(const unsigned char* p, long n);

// End of input: a lead byte left without a second byte is drawn with a
// second byte of 0, and a partial block is written.
void finish();

}  // namespace sobrel

#endif
