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
// It is built in place in the output buffer, laid out as a full block is
// written: row r starts at hi + r * width, width being the bytes of a row
// of ten columns (80 dots of strlen(chr) bytes). Every row holds 8 * con
// dots. The writers keep hi at the next free place in the buffer with
// room for a block of the widest dots behind it.
extern char* hi;
extern int width;
extern int con;

void mkdots();  // prepare the dot strings and width once chr and space are set
// Blocks in lines instead, as the UTF-8 companion writes them: every row
// of a full block ends in LF as a partial block's rows do, a set dot is
// the n bytes of set, a clear dot clear spaces (n and clear 1 to 16).
void mklines(const char* set, int n, int clear);
void empty();      // start an empty block at the free place of the output buffer
void print_ptn();  // add the glyph in buff to the block
void print();      // write the block as a partial block and empty it
void pr();         // write the block as a full block and empty it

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
