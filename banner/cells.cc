// cells.cc: blocks of any height of glyphs of any width in dots (cells.h).
#include "banner/cells.h"

#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "banner/kinsoku.h"
#include "banner/lines.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

cells_shape shape;
// The block, a bit a dot as the glyphs have them, the leftmost dot of a
// byte in its high bit: row r at bits + r * stride, stride the bytes of
// the width and of the widest glyph, which a block holds alone, and of
// one byte more for a glyph laid across bytes.
unsigned char* bits;
int stride, used;
char set_text[17];
int set_len, clear_len;
long room;  // the bytes of the longest row and its line end, and a step

// The glyphs of a held block, their classes and widths in dots, for where
// it breaks; glyph glyphs is the one that does not fit. A glyph of no
// width is not one of them: it goes with the glyph before it.
constexpr int glyphs_max = cells_room_max + 2;
unsigned char glyph_cls[glyphs_max + 1];
int glyph_wide[glyphs_max + 1];
int glyphs;

// The text of every byte of eight dots, at dot_text + b * step, and its
// length (dot_texts, lines.h); a row is written a byte at a time, a
// store of a whole step and a move by the length, with no branch on the
// dots. The last dots of a row that fill no byte are written one by one.
alignas(16) char dot_text[256 * dot_step_max];
unsigned char dot_len[256];
int step;

// Each byte is cleared as it is read, for the next block.
template <int st>
char* put_row(char* o, unsigned char* b, int whole) {
  for (int i = 0; i < whole; i++) {
    unsigned v = b[i];
    b[i] = 0;
    __builtin_memcpy(o, dot_text + v * st, st);
    o += dot_len[v];
  }
  return o;
}

// The form for each step, 16 to 128 bytes, so that every store is of a
// size known to the compiler.
constexpr char* (*put_rows[])(char*, unsigned char*, int) = {put_row<16>,  put_row<32>, put_row<48>,
                                                             put_row<64>,  put_row<80>, put_row<96>,
                                                             put_row<112>, put_row<128>};

// Whether dot x of row b is set.
bool dot(const unsigned char* b, int x) { return (b[x / 8] >> (7 - x % 8) & 1) != 0; }

// The block turned to glyph columns for a form of the layout's
// (draw_block): row r of column j at turned_bits[j * rows + r].
unsigned char* turned_bits;

// A block of sixteen rows of a lined shape is kept by glyph columns
// instead, while every glyph in it is of whole bytes laid at a whole
// byte, as Unifont's and the bitmap fonts' are: row r of column j at
// by_col[j][r], the built-in font's blocks in shape, which their writers
// take as it is (put_block), and the forms too. Each glyph is a copy of
// its columns. The first glyph that is not turns the block to rows
// (to_rows); the next block that starts empty is kept by columns again.
unsigned char (*by_col)[rows];
bool in_cols;

// The block kept by columns turned to rows, and its columns cleared.
void to_rows() {
  for (int j = 0; j < used / 8; j++) {
    for (int r = 0; r < rows; r++) bits[static_cast<long>(r) * stride + j] = by_col[j][r];
    std::memset(by_col[j], 0, rows);
  }
  in_cols = false;
}

// Writes the first n dots of a block kept by columns as write does, the
// columns past them moved to its start.
void write_cols(int n, bool ends_line) {
  int ncols = n / 8, k = used / 8 - ncols;
  if (draw_block != nullptr) {
    hi = ready(0, block_room);
    draw_block(by_col[0], ncols, n, rows, ends_line);
  } else {
    put_block(by_col[0], ncols, ends_line);
  }
  std::memmove(by_col[0], by_col[ncols], static_cast<long>(k) * rows);
  std::memset(by_col[k], 0, static_cast<long>(ncols) * rows);
  used -= n;
}

// Writes the first n dots of every row, each row a line placed in the
// span, and one more line end after a block that ends a line; or hands
// them, turned, to the layout's form. The dots after them, of the glyphs
// that go on to the next block, begin it.
void write(int n, bool ends_line) {
  // The built-in font's writers hold the blocks of the width, and one
  // glyph wider than it only in a layout's blocks.
  if (in_cols && (n <= shape.room || shape.hold || draw_block != nullptr)) {
    write_cols(n, ends_line);
    return;
  }
  if (in_cols) to_rows();
  int pad = block_pad(n * clear_len, shape.span, shape.align);
  int whole = n / 8, rest = n % 8, end = used / 8 + 2, left = used - n;
  bool form = draw_block != nullptr;
  int ncols = (n + 7) / 8;
  char* p = form ? nullptr : ready(0, room);
  for (int r = 0; r < shape.rows; r++) {
    unsigned char* b = bits + static_cast<long>(r) * stride;
    // The dots that go on, kept at the end of the row, past the room of
    // the block and of the widest glyph, until the row is written.
    unsigned char* carry = b + stride - dots_max / 8 - 1;
    if (left > 0)
      for (int x = 0; x < left; x++)
        if (dot(b, n + x)) carry[x / 8] = static_cast<unsigned char>(carry[x / 8] | 0x80 >> x % 8);
    if (form) {
      // The dots past n in the last column are another glyph's.
      for (int j = 0; j < ncols; j++) turned_bits[j * shape.rows + r] = b[j];
      if (rest > 0)
        turned_bits[whole * shape.rows + r] &= static_cast<unsigned char>(0xff << (8 - rest));
      std::memset(b, 0, whole);
    } else {
      if (pad > 0) std::memset(p, ' ', pad);
      char* o = put_rows[step / 16 - 1](p + pad, b, whole);
      for (int x = 0; x < rest; x++) {
        if (dot(b, whole * 8 + x)) {
          std::memcpy(o, set_text, set_len);
          o += set_len;
        } else {
          std::memset(o, ' ', clear_len);
          o += clear_len;
        }
      }
      *o++ = '\n';
      p = ready(o - p, room);
    }
    // The rest of the row, the byte a glyph reached into past it included.
    b[whole] = 0;
    b[whole + 1] = 0;
    if (end > whole + 2) std::memset(b + whole + 2, 0, end - whole - 2);
    if (left > 0) {
      int k = (left + 7) / 8;
      std::memcpy(b, carry, k);
      std::memset(carry, 0, k);
    }
  }
  if (form) {
    hi = ready(0, block_room);
    draw_block(turned_bits, ncols, n, shape.rows, ends_line);
  } else if (ends_line) {
    *p = '\n';
    ready(1, room);
  }
  used = left;
  in_cols = used == 0 && shape.rows == rows && shape.lined;
}

// The writers of the block rule: the composer's full and partial forms,
// and those of a layout that holds its blocks.
void full() { write(used, false); }
void pushed() {
  if (used > 0) write(used, true);  // else the glyph alone is wider than the block
}

// The class and width of the glyph being laid.
unsigned char laying_cls;
int laying_w;

// A held block ends at the width, where the layout may break it.
void at_width() {
  if (used == 0) return;  // the glyph alone is wider than the width
  int k = glyphs;
  if (shape.kinsoku && glyphs > 0) {
    glyph_cls[glyphs] = laying_cls;
    glyph_wide[glyphs] = laying_w;
    k = keep(glyph_cls, glyph_wide, glyphs, shape.room);
  }
  int kept = 0;
  for (int i = 0; i < k; i++) kept += glyph_wide[i];
  if (k == glyphs) kept = used;  // the glyphs of no width at its end too
  write(kept, false);
  std::memmove(glyph_cls, glyph_cls + k, glyphs - k);
  std::memmove(glyph_wide, glyph_wide + k, sizeof glyph_wide[0] * (glyphs - k));
  glyphs -= k;
}

void at_end() {
  write(used, true);
  glyphs = 0;
}

// The glyph being laid, for the rule's lay.
const cell* laying;

// Lays the glyph with its first dot at dot x, its rows that fall in the
// block. The block is clear from x on. A glyph of whole bytes at a whole
// byte, as the bitmap fonts' are, is copied; any other has each byte
// shifted to x, into the two bytes of the block it falls across.
void lay(int x) {
  const cell& g = *laying;
  // A glyph of Unifont's, one or two columns of the block's rows on its
  // baseline, is a copy before anything else is worked out.
  if (in_cols && x % 8 == 0 && g.rows == rows && g.base == shape.base) {
    if (g.w == 8) {
      std::memcpy(by_col[x / 8], g.bits, rows);
      return;
    }
    if (g.w == 16) {
      halves(g.bits, by_col[x / 8], by_col[x / 8 + 1]);
      return;
    }
  }
  if (g.w == 0) return;  // a glyph of no width, a mark, has no bits
  int gstride = (g.w + 7) / 8, at = x / 8, shift = x % 8;
  int top = shape.base - g.base;  // the block's row of the glyph's first
  int r0 = top < 0 ? -top : 0, r1 = g.rows < shape.rows - top ? g.rows : shape.rows - top;
  unsigned char* d = bits + static_cast<long>(top + r0) * stride + at;
  const unsigned char* b = g.bits + static_cast<long>(r0) * gstride;
  if (in_cols && shift == 0 && g.w % 8 == 0) {
    for (int c = 0; c < gstride; c++)
      for (int r = r0; r < r1; r++) by_col[at + c][top + r] = b[(r - r0) * gstride + c];
    return;
  }
  if (in_cols) to_rows();
  if (shift == 0 && g.w % 8 == 0) {
    for (int r = r0; r < r1; r++, d += stride, b += gstride)
      if (gstride == 1) {
        d[0] = b[0];
      } else if (gstride == 2) {
        d[0] = b[0];
        d[1] = b[1];
      } else {
        std::memcpy(d, b, gstride);
      }
    return;
  }
  // The bits past the glyph's width in its last byte are not its own.
  auto last = static_cast<unsigned char>(0xff << (gstride * 8 - g.w));
  for (int r = r0; r < r1; r++, d += stride, b += gstride)
    for (int c = 0; c < gstride; c++) {
      unsigned v = c == gstride - 1 ? b[c] & last : b[c];
      d[c] = static_cast<unsigned char>(d[c] | v >> shift);
      if (shift != 0) d[c + 1] = static_cast<unsigned char>(d[c + 1] | (v << (8 - shift) & 0xff));
    }
}

}  // namespace

bool mkfontblocks(const char* text, int set, int clear, const cells_shape& s) {
  shape = s;
  std::memcpy(set_text, text, set);
  set_len = set;
  clear_len = clear;
  int wide = set > clear ? set : clear;
  step = dot_texts(text, set, clear, dot_text, dot_len);
  // The width and the widest glyph, the byte a glyph reaches into past
  // them, and the room for the dots that go on to the next block.
  stride = (s.room + dots_max) / 8 + 2 + dots_max / 8 + 1;
  std::free(bits);
  std::free(turned_bits);
  std::free(by_col);
  bits = static_cast<unsigned char*>(std::calloc(static_cast<long>(s.rows) * stride, 1));
  turned_bits = static_cast<unsigned char*>(std::malloc(static_cast<long>(s.rows) * stride));
  by_col = static_cast<unsigned char(*)[rows]>(std::calloc(stride, rows));
  used = glyphs = 0;
  in_cols = s.rows == rows && s.lined;
  room = (s.span > 0 ? s.span : 0) + static_cast<long>(stride) * 8 * wide + step + 2;
  return bits != nullptr && turned_bits != nullptr && by_col != nullptr;
}

void put_cell(const cell& g, unsigned char cls) {
  laying = &g;
  laying_cls = cls;
  laying_w = g.w;
  if (shape.hold) {
    by_rule<at_width, at_end, true, true>(g.w, used, shape.room, lay);
    if (g.w > 0 && glyphs < glyphs_max) {
      glyph_cls[glyphs] = cls;
      glyph_wide[glyphs++] = g.w;
    }
  } else {
    by_rule<pushed, full, false, true>(g.w, used, shape.room, lay);
  }
}

void cells_line() {
  if (shape.lines) at_end();
}

void cells_end() {
  if (used > 0) shape.hold ? at_end() : pushed();
}

}  // namespace sobrel
