// banner.h: the display strings, the pending block, the composer and the
// scan loop over it.
#ifndef SOBREL_BANNER_BANNER_H
#define SOBREL_BANNER_BANNER_H

#include <cstdlib>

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

// The width of the block in columns, which the driver sets: ten for
// sobrel (mkdots), ten or what a layout asks for in sobrel-utf8.
extern int block_cols;

// sobrel's blocks, CR LF and the DOS console's full form (blocks.cc):
// prepares the dot strings and width once chr and space are set.
void mkdots();

// sobrel-utf8's blocks in lines instead (lines.cc): every row of a full
// block ends in LF as a partial block's rows do, a set dot is the set
// bytes of the display text, a clear dot clear spaces (both 1 to 16).
void mklines(const char* text, int set, int clear);

// sobrel-utf8's layouts in lines (lines.cc): a block of cols columns
// (at most cols_max; none fits when cols is 0), held until it ends: at the
// width, where a full block or a glyph that does not fit ends it (with
// kinsoku, where Japanese text may break, kinsoku.h), at a line end of the
// text when lines is set, and at the end of the text. A block that ends
// at the width is written as its rows; one that ends at a line end or the
// end of the text is followed by an empty line, as a partial block is. An
// empty line of the text is an empty block. Each row is preceded by the
// spaces that place the block at the left ('l'), the centre ('c') or the
// right ('r') of a row of span columns on the terminal.
inline constexpr int cols_max = 512;
struct layout {
  int cols;
  int span;
  char align;
  bool kinsoku;
  bool lines;
};
void mklayout(const char* text, int set, int clear, const layout& l);

// The spaces before each row of a block used columns wide (in whatever
// unit span is counted in) that place it at the left ('l'), the centre
// ('c') or the right ('r') of span: none for an empty block, at the left,
// or in a span it fills; a centred block leans to the left by half a
// column when the rest is odd. Every writer of a layout's blocks places
// its rows by this.
inline int block_pad(int used, int span, char align) {
  if (used == 0 || span <= used) return 0;
  switch (align) {
    case 'l':
      return 0;
    case 'c':
      return (span - used) / 2;
    case 'r':
      return span - used;
  }
  std::abort();  // not a place
}

// A layout's block in another form than its text dots (banner/dense.h,
// banner/picture.h): the first ncols columns of the finished block, row
// r of column j at bits[j * height + r], written or counted, and whether
// the block ends a line of the text (an empty line after it). The block
// is dots wide: 8 * ncols for the built-in font's glyph columns, fewer
// for the fonts of the system (cells.h), whose last column may be partly
// used, its dots past the width clear. The driver sets it after
// mklayout; nullptr writes the text dots.
using block_form = void (*)(const unsigned char* bits, int ncols, int dots, int height,
                            bool ends_line);
extern block_form draw_block;

// What a layout met that the driver reports once: a glyph wider than the
// whole width, drawn alone; a line longer than cols_max, broken there.
extern bool too_wide, too_long;

// A variant of print_ptn, the scan loop that calls it, the writer of its
// partial block, which the end of the input calls, and that of its full
// block, which sobrel-utf8's blocks of the fonts of the system call too
// (put_block in lines.h): for a layout, which holds its blocks, the
// writer of its pending block with no line end after it.
struct variant {
  void (*print_ptn)();
  void (*walk)(const unsigned char* p, long n);
  void (*partial)();
  void (*full)();
};

// The composer's values above, and the lead byte of the split
// (text/split.h), as one banner has them: the composer works on the
// globals, which are few, small and in every scan loop, and an engine of
// the library, which holds a banner between its calls, keeps its own copy,
// put in place as each of its calls starts and taken back as it ends. A
// copy of hi of nullptr puts it at the start of the output buffer.
struct compose_state {
  char chr[5];
  char space[5];
  char* hi;
  int width;
  int con;
  int block_cols = cols;
  long block_room;
  bool too_wide, too_long;
  variant current;
  block_form draw_block;
  unsigned char lead;
};
void take_compose(compose_state& s);
void put_compose(const compose_state& s);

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
