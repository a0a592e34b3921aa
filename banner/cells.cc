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

// Writes a row a byte at a time by the texts of the bytes; each byte is
// cleared as it is read, for the next block.
template <int st>
char* put_row(char* o, unsigned char* b, int whole) {
  auto& cs = *state_of<cells_state>;
  for (int i = 0; i < whole; i++) {
    unsigned v = b[i];
    b[i] = 0;
    __builtin_memcpy(o, cs.dot_text + v * st, st);
    o += cs.dot_len[v];
  }
  return o;
}

// The form for each step, 16 to 128 bytes, so that every store is of a
// size known to the compiler. A constant table, the same for every banner.
constexpr char* (*put_rows[])(char*, unsigned char*, int) = {put_row<16>,  put_row<32>, put_row<48>,
                                                             put_row<64>,  put_row<80>, put_row<96>,
                                                             put_row<112>, put_row<128>};

// Whether dot x of row b is set.
bool dot(const unsigned char* b, int x) { return (b[x / 8] >> (7 - x % 8) & 1) != 0; }

// The block kept by columns turned to rows, and its columns cleared.
void to_rows() {
  auto& cs = *state_of<cells_state>;
  for (int j = 0; j < cs.used / 8; j++) {
    for (int r = 0; r < rows; r++) cs.bits[static_cast<long>(r) * cs.stride + j] = cs.by_col[j][r];
    std::memset(cs.by_col[j], 0, rows);
  }
  cs.in_cols = false;
}

// Writes the first n dots of a block kept by columns as write does, the
// columns past them and the skip after them moved to its start.
void write_cols(int n, bool ends_line, int skip) {
  auto& cs = *state_of<cells_state>;
  int ncols = n / 8, from = (n + skip) / 8, k = cs.used / 8 - from;
  if (draw_block != nullptr) {
    hi = ready(0, block_room);
    draw_block(cs.by_col[0], ncols, n, rows, ends_line);
  } else {
    put_block(cs.by_col[0], ncols, ends_line);
  }
  std::memmove(cs.by_col[0], cs.by_col[from], static_cast<long>(k) * rows);
  std::memset(cs.by_col[k], 0, static_cast<long>(from) * rows);
  cs.used -= n + skip;
}

// Writes the first n dots of every row, each row a line placed in the
// span, and one more line end after a block that ends a line; or hands
// them, turned, to the layout's form. The dots after them and skip more
// (the clear dots of spaces at a break), of the glyphs that go on to the
// next block, begin it.
void write(int n, bool ends_line, int skip = 0) {
  auto& cs = *state_of<cells_state>;
  // Every glyph laid has its gap after it: the last one's goes unwritten.
  if (n > 0 && cs.shape.gap > 0) {
    n -= cs.shape.gap;
    skip += cs.shape.gap;
  }
  // The built-in font's writers hold the blocks of the width, and one
  // glyph wider than it only in a layout's blocks.
  if (cs.in_cols && (n <= cs.shape.room || cs.shape.hold || draw_block != nullptr)) {
    write_cols(n, ends_line, skip);
    return;
  }
  if (cs.in_cols) to_rows();
  int pad = block_pad(n * cs.clear_len, cs.shape.span, cs.shape.align);
  int whole = n / 8, rest = n % 8, end = cs.used / 8 + 2, left = cs.used - n - skip;
  bool form = draw_block != nullptr;
  int ncols = (n + 7) / 8;
  char* p = form ? nullptr : ready(0, cs.room);
  // The fields the rows are written by, in locals: a store to the block
  // or to the output might be to the state, and would have them read
  // again after it.
  int height = cs.shape.rows, stride = cs.stride, set_len = cs.set_len, clear_len = cs.clear_len;
  unsigned char* turned_bits = cs.turned_bits;
  char* (*put_row_of)(char*, unsigned char*, int) = put_rows[cs.step / 16 - 1];
  for (int r = 0; r < height; r++) {
    unsigned char* b = cs.bits + static_cast<long>(r) * stride;
    // The dots that go on, kept at the end of the row, past the room of
    // the block and of the widest glyph, until the row is written.
    unsigned char* carry = b + cs.carry_at;
    if (left > 0)
      for (int x = 0; x < left; x++)
        if (dot(b, n + skip + x))
          carry[x / 8] = static_cast<unsigned char>(carry[x / 8] | 0x80 >> x % 8);
    if (form) {
      // The dots past n in the last column are another glyph's.
      for (int j = 0; j < ncols; j++) turned_bits[j * height + r] = b[j];
      if (rest > 0)
        turned_bits[whole * height + r] &= static_cast<unsigned char>(0xff << (8 - rest));
      std::memset(b, 0, whole);
    } else {
      if (pad > 0) std::memset(p, ' ', pad);
      char* o = put_row_of(p + pad, b, whole);
      for (int x = 0; x < rest; x++) {
        if (dot(b, whole * 8 + x)) {
          std::memcpy(o, cs.set_text, set_len);
          o += set_len;
        } else {
          std::memset(o, ' ', clear_len);
          o += clear_len;
        }
      }
      *o++ = '\n';
      p = ready(o - p, cs.room);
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
    draw_block(turned_bits, ncols, n, height, ends_line);
  } else if (ends_line) {
    *p = '\n';
    ready(1, cs.room);
  }
  cs.used = left;
  cs.in_cols = cs.used == 0 && cs.shape.rows == rows && cs.shape.lined;
}

// The writers of the block rule: the composer's full and partial forms,
// and those of a layout that holds its blocks.
void full() { write(state_of<cells_state>->used, false); }
void pushed() {
  // else the glyph alone is wider than the block
  if (int used = state_of<cells_state>->used; used > 0) write(used, true);
}

// The glyph being laid, its class and width, for the rule's lay and
// at_width: set by put_cell for the one call, not kept from one glyph to
// the next.
const cell* laying;
unsigned char laying_cls;
int laying_w;

// A held block ends at the width, where the layout may break it. What
// it meets is said at the end, as for the built-in font's blocks
// (too_wide, too_long): a glyph wider than the width, which fits no
// block and comes here wherever it stands, and a block of the most dots,
// cells_room_max, that a longer line breaks. Where the layout breaks as
// text does, the spaces at the break are not drawn: those at the end of
// the block are left out of it, and those after it are not laid in the
// next (put_cell); a block of spaces alone is not drawn at all. Once a
// block: kept out of put_cell, which runs for every glyph and was the
// slower with it inlined.
[[gnu::noinline]] void at_width() {
  auto& cs = *state_of<cells_state>;
  if (laying_w > cs.fit) too_wide = true;
  if (cs.used == 0) return;  // the glyph alone is wider than the width
  if (cs.shape.room == cells_room_max) too_long = true;
  int k = cs.glyphs;
  if (cs.shape.kinsoku && cs.glyphs > 0) {
    cs.glyph_cls[cs.glyphs] = laying_cls;
    cs.glyph_wide[cs.glyphs] = laying_w;
    k = keep(cs.glyph_cls, cs.glyph_wide, cs.glyphs, cs.fit);
    while (k < cs.glyphs && (cs.glyph_cls[k] & blank)) k++;
  }
  int kept = 0;
  for (int i = 0; i < k; i++) kept += cs.glyph_wide[i];
  if (k == cs.glyphs) kept = cs.used;  // the glyphs of no width at its end too
  int drawn = kept;
  if (cs.shape.kinsoku) {
    for (int i = k; i > 0 && (cs.glyph_cls[i - 1] & blank); i--) drawn -= cs.glyph_wide[i - 1];
    cs.broken = true;
  }
  if (drawn > 0) {
    write(drawn, false, kept - drawn);
  } else if (kept == cs.used) {
    // Spaces alone, whose dots are all clear: the block is empty again.
    cs.used = 0;
    cs.dropped = true;
    cs.in_cols = cs.shape.rows == rows && cs.shape.lined;
  } else {
    write(kept, false);
  }
  std::memmove(cs.glyph_cls, cs.glyph_cls + k, cs.glyphs - k);
  std::memmove(cs.glyph_wide, cs.glyph_wide + k, sizeof cs.glyph_wide[0] * (cs.glyphs - k));
  cs.glyphs -= k;
}

void at_end() {
  auto& cs = *state_of<cells_state>;
  bool dropped = cs.dropped;
  cs.broken = cs.dropped = false;
  cs.glyphs = 0;
  // Spaces alone after a break were not laid: only the line end is left.
  if (dropped && cs.used == 0) {
    if (draw_block != nullptr) {
      hi = ready(0, block_room);
      draw_block(cs.turned_bits, 0, 0, 0, true);
    } else {
      *ready(0, 1) = '\n';
      ready(1, cs.room);
    }
    return;
  }
  write(cs.used, true);
}

// Lays the glyph with its first dot at dot x, its rows that fall in the
// block. The block is clear from x on. A glyph of whole bytes at a whole
// byte, as the bitmap fonts' are, is copied; any other has each byte
// shifted to x, into the two bytes of the block it falls across.
void lay(int x) {
  auto& cs = *state_of<cells_state>;
  const cell& g = *laying;
  // A glyph of Unifont's, one or two columns of the block's rows on its
  // baseline, is a copy before anything else is worked out.
  if (cs.in_cols && x % 8 == 0 && g.rows == rows && g.base == cs.shape.base) {
    if (g.w == 8) {
      std::memcpy(cs.by_col[x / 8], g.bits, rows);
      return;
    }
    if (g.w == 16) {
      halves(g.bits, cs.by_col[x / 8], cs.by_col[x / 8 + 1]);
      return;
    }
  }
  if (g.w == 0) return;  // a glyph of no width, a mark, has no bits
  // The stride in a local: a store to the block might be to the state,
  // and would have it read again after it.
  int gstride = (g.w + 7) / 8, at = x / 8, shift = x % 8, stride = cs.stride;
  int top = cs.shape.base - g.base;  // the block's row of the glyph's first
  int r0 = top < 0 ? -top : 0, r1 = g.rows < cs.shape.rows - top ? g.rows : cs.shape.rows - top;
  unsigned char* d = cs.bits + static_cast<long>(top + r0) * stride + at;
  const unsigned char* b = g.bits + static_cast<long>(r0) * gstride;
  if (cs.in_cols && shift == 0 && g.w % 8 == 0) {
    for (int c = 0; c < gstride; c++)
      for (int r = r0; r < r1; r++) cs.by_col[at + c][top + r] = b[(r - r0) * gstride + c];
    return;
  }
  if (cs.in_cols) to_rows();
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
  auto& cs = *state_of<cells_state>;
  cs.shape = s;
  std::memcpy(cs.set_text, text, set);
  cs.set_len = set;
  cs.clear_len = clear;
  int wide = set > clear ? set : clear;
  cs.step = dot_texts(text, set, clear, cs.dot_text, cs.dot_len);
  // The width and the widest glyph, the byte a glyph reaches into past
  // them, and the room for the dots that go on to the next block.
  cs.fit = s.room + s.gap;
  cs.stride = (cs.fit + dots_max) / 8 + 2 + (dots_max + s.gap) / 8 + 1;
  cs.carry_at = cs.stride - (dots_max + s.gap) / 8 - 1;
  std::free(cs.bits);
  std::free(cs.turned_bits);
  std::free(cs.by_col);
  cs.bits = static_cast<unsigned char*>(std::calloc(static_cast<long>(s.rows) * cs.stride, 1));
  cs.turned_bits = static_cast<unsigned char*>(std::malloc(static_cast<long>(s.rows) * cs.stride));
  cs.by_col = static_cast<unsigned char(*)[rows]>(std::calloc(cs.stride, rows));
  cs.used = cs.glyphs = 0;
  cs.broken = cs.dropped = false;
  cs.in_cols = s.rows == rows && s.lined;
  cs.room = (s.span > 0 ? s.span : 0) + static_cast<long>(cs.stride) * 8 * wide + cs.step + 2;
  return cs.bits != nullptr && cs.turned_bits != nullptr && cs.by_col != nullptr;
}

void free_cells(cells_state& s) {
  std::free(s.bits);
  std::free(s.turned_bits);
  std::free(s.by_col);
  std::free(s.fitted);
  s = cells_state{};
}

void put_cell(const cell& g, unsigned char cls) {
  auto& cs = *state_of<cells_state>;
  // The glyph's dots and the gap after it, which the next glyph keeps
  // from it and the block's end does not draw (write).
  int w = g.w > 0 ? g.w + cs.shape.gap : 0;
  laying = &g;
  laying_cls = cls;
  laying_w = w;
  if (cs.shape.hold) {
    // A space where the block breaks, or that would begin a block after
    // a break, is not laid (at_width).
    if (cls & blank) {
      if (cs.used > 0 && cs.used + w > cs.fit) at_width();
      if (cs.used == 0 && cs.broken) {
        cs.dropped = true;
        return;
      }
    }
    by_rule<at_width, at_end, true, true>(w, cs.used, cs.fit, lay);
    if (w > 0 && cs.glyphs < cs.glyphs_max) {
      cs.glyph_cls[cs.glyphs] = cls;
      cs.glyph_wide[cs.glyphs++] = w;
    }
  } else {
    by_rule<pushed, full, false, true>(w, cs.used, cs.fit, lay);
  }
}

cell fit_cell(const cell& g, bool wide) {
  auto& cs = *state_of<cells_state>;
  if (wide || g.w == 0) return g;
  if (cs.fitted == nullptr)
    cs.fitted = static_cast<unsigned char*>(std::malloc(static_cast<long>(px_max) * dots_max / 8));
  if (cs.fitted == nullptr || g.rows > px_max) return g;  // drawn whole without the memory
  int stride = (g.w + 7) / 8;
  if (g.w == 8) {
    // A byte a row, as the built-in font's and Unifont's narrow glyphs
    // are: its first and last inked columns are those of all its rows.
    unsigned ink = 0;
    for (int r = 0; r < g.rows; r++) ink |= g.bits[r];
    if (ink != 0) {
      int first = __builtin_clz(ink) - 24, w = 8 - first - __builtin_ctz(ink);
      for (int r = 0; r < g.rows; r++)
        cs.fitted[r] = static_cast<unsigned char>(g.bits[r] << first);
      return cell{w, g.rows, g.base, cs.fitted};
    }
  }
  // The inked columns of all the rows, a bit a column; the bits past the
  // glyph's width in its last byte are not its own.
  unsigned char ink[dots_max / 8];
  std::memset(ink, 0, stride);
  for (int r = 0; r < g.rows; r++)
    for (int c = 0; c < stride; c++)
      ink[c] = static_cast<unsigned char>(ink[c] | g.bits[r * stride + c]);
  ink[stride - 1] = static_cast<unsigned char>(ink[stride - 1] & 0xff << (stride * 8 - g.w));
  int first = -1, end = 0;
  for (int x = 0; x < g.w; x++)
    if (dot(ink, x)) {
      if (first < 0) first = x;
      end = x + 1;
    }
  if (first < 0) {
    int w = (g.w + 1) / 2;
    std::memset(cs.fitted, 0, static_cast<std::size_t>(g.rows) * ((w + 7) / 8));
    return cell{w, g.rows, g.base, cs.fitted};
  }
  // Each row moved left by the clear columns before the ink: a byte of
  // the cut glyph is two of the glyph's, across the shift.
  int w = end - first, out = (w + 7) / 8, at = first / 8, shift = first % 8;
  auto last = static_cast<unsigned char>(0xff << (out * 8 - w));
  for (int r = 0; r < g.rows; r++) {
    const unsigned char* b = g.bits + r * stride + at;
    unsigned char* d = cs.fitted + r * out;
    for (int c = 0; c < out; c++) {
      unsigned v = static_cast<unsigned>(b[c]) << shift;
      if (shift != 0 && at + c + 1 < stride) v |= b[c + 1] >> (8 - shift);
      d[c] = static_cast<unsigned char>(v);
    }
    d[out - 1] &= last;
  }
  return cell{w, g.rows, g.base, cs.fitted};
}

void cells_line() {
  if (state_of<cells_state>->shape.lines) at_end();
}

void cells_end() {
  auto& cs = *state_of<cells_state>;
  if (cs.used > 0 || cs.dropped) cs.shape.hold ? at_end() : pushed();
}

}  // namespace sobrel
