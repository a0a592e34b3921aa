// lines.cc: sobrel-utf8's line writer: every row of every block a line that ends in LF,
// and set and clear dots of lengths of their own (see lines.h).
#include "banner/lines.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "banner/banner.h"
#include "banner/forms.h"
#include "banner/kinsoku.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

// The block turned to rows, sixteen columns to a group: written and read
// within the writing of one block, of no banner's own.
constexpr int groups_max = (cols_max + 2 + 15) / 16;
turned groups[groups_max];
turned& block = groups[0];

void bits1(int col, const unsigned char* g) {
  std::memcpy(state_of<lines_state>->bits[col], g, rows);
}

void bits2(int col, const unsigned char* g) {
  auto& ls = *state_of<lines_state>;
  halves(g, ls.bits[col], ls.bits[col + 1]);
}

// The bytes stored of every entry as its row is written: all but the last
// 16 of the entry (all 16 of an entry of 16), so that a text reaches past
// them only when it has many set dots. Most bytes of real text have few:
// with ﾛ or ■ (entries of 32 bytes, texts of 8 to 24) one text in twenty
// is longer than 16 bytes.
constexpr int stored_of(int step) { return step > 16 ? step - 16 : 16; }

// Byte j of a row of the turned block, from the two 8-byte words that hold
// it: a load of each byte would spend the accesses to memory that the
// stores need, and the processor makes two a cycle.
[[gnu::always_inline]] inline unsigned byte(const std::uint64_t (&w)[2], int j) {
  int at = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 8 * (j % 8) : 56 - 8 * (j % 8);
  return w[j / 8] >> at & 255;
}

[[gnu::always_inline]] inline void words(std::uint64_t (&w)[2], const unsigned char* p) {
  std::memcpy(w, p, 16);
}

// The rows of ncols columns from p, each a line, the first bytes of every
// entry stored in turn, each where the one before it ends; start[r] is
// where row r begins, from p. Returns the end. With ncols known, as for a
// full block, the loop over the columns unrolls.
template <int step>
[[gnu::always_inline]] inline char* put_rows(char* p, int ncols, unsigned* start) {
  auto& ls = *state_of<lines_state>;
  char* at = p;
  for (int r = 0; r < rows; r++) {
    start[r] = p - at;
    std::uint64_t b[2], len[2];
    words(b, block.bits[r]);
    words(len, block.len[r]);
    // Unrolled, each byte is a shift of a word already in a register.
#pragma GCC unroll 10
    for (int j = 0; j < ncols; j++) {
      __builtin_memcpy(p, ls.dot_text + byte(b, j) * step, stored_of(step));
      p += byte(len, j);
    }
    *p++ = '\n';
  }
  return p;
}

// The last 16 bytes of the text of each long entry, stored to end where
// the entry does (a long text is more than 16 bytes, so that all of them
// are its own): the first bytes of every entry are in place by then, and
// the next entry starts past it. Whether an entry is long is a toss of a
// coin to the processor; this loop misses only at its ends.
template <int step>
[[gnu::always_inline]] inline void put_tails(char* at, const unsigned* start) {
  auto& ls = *state_of<lines_state>;
  for (int q = 0; q < rows / 4; q++)
    for (auto m = block.long_entries[q]; m != 0; m &= m - 1) {
      int i = __builtin_ctzll(m), r = 4 * q + i / 16, j = i % 16;
      char* end = at + start[r] + entry_end(block.len[r], j);
      __builtin_memcpy(end - 16, ls.dot_text + block.bits[r][j] * step + block.len[r][j] - 16, 16);
    }
}

// Writes the block's rows of con columns, each a line, and one more line
// end after a partial block; step is the size of an entry of dot_text.
// The count of columns is read once: the stores through p could reach any
// global, so that con itself would be loaded again for every row.
template <int step>
void write_block(bool partial) {
  auto& ls = *state_of<lines_state>;
  char* p = hi;
  int ncols = con;
  turn(ls.bits, ncols, ls.set_len, ls.clear_len, stored_of(step), block);
  unsigned start[rows];
  p = ncols == cols ? put_rows<step>(p, cols, start) : put_rows<step>(p, ncols, start);
  if constexpr (step > 16) put_tails<step>(hi, start);
  if (partial) *p++ = '\n';
  con = 0;
  hi = ready(p - hi, block_room);
}

template <int step>
void partial() {
  write_block<step>(true);
}

template <int step>
void full() {
  write_block<step>(false);
}

template <int step>
constexpr variant lines = variant_of<bits1, bits2, partial<step>, full<step>>;

// The code and width of the glyph of code, which is being laid or does
// not fit.
void note_glyph(int at, int w) {
  auto& ls = *state_of<lines_state>;
  ls.glyph_code[at] = static_cast<unsigned short>(code[0] << 8 | code[1]);
  ls.glyph_wide[at] = static_cast<unsigned char>(w);
}

void layout1(int col, const unsigned char* g) {
  auto& ls = *state_of<lines_state>;
  bits1(col, g);
  if (ls.shape.kinsoku) note_glyph(ls.glyphs++, 1);
  if (block_cols < 1) too_wide = true;
}

void layout2(int col, const unsigned char* g) {
  auto& ls = *state_of<lines_state>;
  bits2(col, g);
  if (ls.shape.kinsoku) note_glyph(ls.glyphs++, 2);
  if (block_cols < 2) too_wide = true;
}

// The last 16 bytes of each long entry of rows from to to - 1 of a
// layout's block, whose row r begins at row[r] and its group g at
// start[r][g] from there (see put_tails).
template <int step>
void put_group_tails(int from, int to, int ngroups, char* const* row,
                     const unsigned (*start)[groups_max]) {
  auto& ls = *state_of<lines_state>;
  // The rows from to to - 1 of each quarter's mask, four rows of sixteen
  // bits to a word, as put_tails takes them.
  for (int g = 0; g < ngroups; g++) {
    const turned& t = groups[g];
    for (int q = from / 4; q < (to + 3) / 4; q++) {
      auto m = t.long_entries[q];
      if (4 * q < from) m &= ~0ull << 16 * (from - 4 * q);
      if (4 * q + 4 > to) m &= ~(~0ull << 16 * (to - 4 * q));
      for (; m != 0; m &= m - 1) {
        int i = __builtin_ctzll(m), r = 4 * q + i / 16, j = i % 16;
        char* end = row[r] + start[r][g] + entry_end(t.len[r], j);
        __builtin_memcpy(end - 16, ls.dot_text + t.bits[r][j] * step + t.len[r][j] - 16, 16);
      }
    }
  }
}

// The first bytes of the n entries of a row of a group, from the words
// of its bitmap bytes and lengths, stored in turn from p; returns the end.
// With n known the loop unrolls, and each byte is a shift of a word in a
// register by a known count (put_rows).
template <int step, int n>
[[gnu::always_inline]] inline char* put_entries(char* p, const std::uint64_t (&b)[2],
                                                const std::uint64_t (&len)[2]) {
  auto& ls = *state_of<lines_state>;
#pragma GCC unroll 16
  for (int j = 0; j < n; j++) {
    __builtin_memcpy(p, ls.dot_text + byte(b, j) * step, stored_of(step));
    p += byte(len, j);
  }
  return p;
}

// Rows r0 to r1 - 1 of a block of ngroups groups from p, each after pad
// spaces, the last group of n columns and the others full: row[r] is
// where row r begins and start[r][g] where its group g does, from there.
// Returns the end. With n known each row's loops unroll; a table by n
// chooses the writer once a block, since a call for every row, with the
// row's words passed through memory, cost a sixth of the time of a block
// of short lines.
using rows_writer = char* (*)(char* p, int r0, int r1, int ngroups, int pad, char** row,
                              unsigned (*start)[groups_max]);
template <int step, int n>
char* rows_of(char* p, int r0, int r1, int ngroups, int pad, char** row,
              unsigned (*start)[groups_max]) {
  for (int r = r0; r < r1; r++) {
    row[r] = p;
    if (pad > 0) {
      std::memset(p, ' ', pad);
      p += pad;
    }
    for (int g = 0; g < ngroups; g++) {
      start[r][g] = p - row[r];
      std::uint64_t b[2], len[2];
      words(b, groups[g].bits[r]);
      words(len, groups[g].len[r]);
      p = g + 1 < ngroups ? put_entries<step, 16>(p, b, len) : put_entries<step, n>(p, b, len);
    }
    *p++ = '\n';
  }
  return p;
}
template <int step, int... n>
constexpr rows_writer rows_writers[] = {rows_of<step, n>...};
template <int step, int... n>
constexpr const rows_writer* writers_of(std::integer_sequence<int, n...>) {
  return rows_writers<step, n...>;
}

// Writes the first ncols columns of the pending block, each row a line
// placed in the span, and one more line end when the block ends a line.
// Each row is written a group at a time, and a block wider than the
// output buffer goes out as it is written: before a row that might not
// fit behind the bytes written, their long entries are finished and they
// are made ready, which flushes the buffer when it is full.
// Once a block, and large: kept out of the scan loops that call it.
template <int step>
[[gnu::noinline]] void write_rows(int ncols, bool ends_line) {
  auto& ls = *state_of<lines_state>;
  int ngroups = (ncols + 15) / 16;
  for (int g = 0; g < ngroups; g++) {
    int n = ncols - 16 * g < 16 ? ncols - 16 * g : 16;
    turn(ls.bits + 16 * g, n, ls.set_len, ls.clear_len, stored_of(step), groups[g]);
  }
  int pad = block_pad(ncols * 8 * ls.clear_len, ls.shape.span, ls.shape.align);
  // A row's spaces, its entries of the longer dot and its LF, and the
  // last copy's run past its end; the empty line after the last row.
  long room = pad + ncols * 8L * ls.wide_len + 1 + step;
  char* row[rows];
  unsigned start[rows][groups_max];
  // The writer for the last group's columns, fewer than 16 or all 16;
  // the groups before it are full. A block that fits the buffer is
  // written whole; a larger one a row at a time, each row made sure of
  // its room first.
  const rows_writer put = writers_of<step>(
      std::make_integer_sequence<int, 17>{})[ngroups > 0 ? ncols - 16 * (ngroups - 1) : 0];
  char* p;
  int from = 0;  // the first row whose long entries are not finished
  if (rows * (room + 1) <= obuf_size) {
    hi = ready(0, rows * (room + 1));
    p = put(hi, 0, rows, ngroups, pad, row, start);
  } else {
    p = hi;
    for (int r = 0; r < rows; r++) {
      if (state_of<out_state>->obuf + obuf_size - p < room + 1) {
        if constexpr (step > 16) put_group_tails<step>(from, r, ngroups, row, start);
        from = r;
        hi = ready(p - hi, room + 1);
        p = hi;
      }
      p = put(p, r, r + 1, ngroups, pad, row, start);
    }
  }
  if constexpr (step > 16) put_group_tails<step>(from, rows, ngroups, row, start);
  if (ends_line) *p++ = '\n';
  hi = ready(p - hi, block_room);
}

// Drops the spaces that begin the pending block, which begins where a
// block broke at the width: a break between words takes their space.
void drop_leading(lines_state& ls) {
  int n = 0, w = 0;
  while (n < ls.glyphs && ls.glyph_code[n] == ' ') w += ls.glyph_wide[n++];
  if (n == 0) return;
  std::memmove(ls.bits, ls.bits + w, sizeof ls.bits[0] * (con - w));
  std::memmove(ls.glyph_code, ls.glyph_code + n, sizeof *ls.glyph_code * (ls.glyphs - n));
  std::memmove(ls.glyph_wide, ls.glyph_wide + n, ls.glyphs - n);
  ls.glyphs -= n;
  con -= w;
}

// The block ends at the width: glyph code does not fit. It breaks where
// the layout may, and the glyphs after the break begin the next block.
// Where the layout breaks as text does, the spaces at the break are not
// drawn, at the end of the one block and at the start of the next, and a
// block of spaces alone is not drawn at all.
template <int step>
[[gnu::noinline]] void at_width() {
  auto& ls = *state_of<lines_state>;
  int w = code[0] == 0 ? 1 : 2;
  // The spaces after the last break were laid as any glyph; gone, they may
  // leave room for this one.
  if (ls.broken) {
    drop_leading(ls);
    if (con + w <= block_cols) return;
  }
  if (con == 0) return;  // the glyph alone is wider than the width
  if (block_cols == cols_max) too_long = true;
  int k = ls.glyphs, kept = con, drawn = con;
  if (ls.shape.kinsoku) {
    note_glyph(ls.glyphs, w);
    for (int i = 0; i <= ls.glyphs; i++) ls.glyph_cls[i] = kclass[ls.glyph_code[i]];
    k = keep(ls.glyph_cls, ls.glyph_wide, ls.glyphs, block_cols);
    // Spaces just after the break end this block, not begin the next.
    while (k < ls.glyphs && ls.glyph_code[k] == ' ') k++;
    kept = 0;
    for (int i = 0; i < k; i++) kept += ls.glyph_wide[i];
    drawn = kept;
    for (int i = k; i > 0 && ls.glyph_code[i - 1] == ' '; i--) drawn -= ls.glyph_wide[i - 1];
    ls.broken = true;
  }
  if (drawn > 0 && draw_block != nullptr)
    draw_block(ls.bits[0], drawn, 8 * drawn, rows, false);
  else if (drawn > 0)
    write_rows<step>(drawn, false);
  // What is left of a block broken before its end begins the next one;
  // a block that broke after its last glyph leaves nothing to move.
  if (kept < con) {
    std::memmove(ls.bits, ls.bits + kept, sizeof ls.bits[0] * (con - kept));
    std::memmove(ls.glyph_code, ls.glyph_code + k, sizeof *ls.glyph_code * (ls.glyphs - k));
    std::memmove(ls.glyph_wide, ls.glyph_wide + k, ls.glyphs - k);
  }
  ls.glyphs -= k;
  con -= kept;
}

// The block ends with a line of the text, or with the text.
template <int step>
[[gnu::noinline]] void at_end() {
  auto& ls = *state_of<lines_state>;
  if (ls.broken) {
    ls.broken = false;
    drop_leading(ls);
    // Spaces alone after a break: only the line end of the block.
    if (con == 0) {
      ls.glyphs = 0;
      if (draw_block != nullptr) {
        draw_block(ls.bits[0], 0, 0, 0, true);
      } else {
        *hi = '\n';
        hi = ready(1, block_room);
      }
      return;
    }
  }
  if (draw_block != nullptr)
    draw_block(ls.bits[0], con, 8 * con, rows, true);
  else
    write_rows<step>(con, true);
  con = 0;
  ls.glyphs = 0;
}

// The pending block whole, with no line end after it: the fonts of the
// system hand their blocks so (put_block). The layout's own scan never
// calls it, since it holds its blocks until the next glyph does not fit.
template <int step>
[[gnu::noinline]] void at_full() {
  write_rows<step>(con, false);
  con = 0;
}

// A line end of the text, which ends the block when the layout keeps the
// line breaks. Asked at each line end rather than made a variant of its
// own, which would double the scan loops for a test at a rare byte.
template <int step>
void at_line() {
  auto& ls = *state_of<lines_state>;
  if (ls.shape.lines) at_end<step>();
}

template <int step>
constexpr variant held =
    held_variant_of<layout1, layout2, at_width<step>, at_end<step>, at_line<step>, at_full<step>>;

}  // namespace

int dot_texts(const char* text, int set, int clear, char* table, unsigned char* len) {
  // Entries step bytes apart: 8 dots of the longer text, rounded up to a
  // whole number of 16-byte moves.
  int wide = set > clear ? set : clear;
  int step = (8 * wide + 15) / 16 * 16;
  for (int b = 0; b < 256; b++) {
    char* t = table + b * step;
    int n = 0;
    for (int d = 0; d < 8; d++) {
      if (b & (0x80 >> d)) {
        std::memcpy(t + n, text, set);
        n += set;
      } else {
        std::memset(t + n, ' ', clear);
        n += clear;
      }
    }
    if (len != nullptr) len[b] = static_cast<unsigned char>(n);
  }
  return step;
}

void mklines(const char* text, int set, int clear) {
  auto& ls = *state_of<lines_state>;
  // The line writer takes each entry's length from the popcount of its
  // byte (turn), so it keeps no table of them.
  int step = dot_texts(text, set, clear, ls.dot_text, nullptr);
  int wide = set > clear ? set : clear;
  int k = step / 16;
  ls.set_len = set;
  ls.clear_len = clear;
  ls.wide_len = wide;
  ls.step_len = step;
  constexpr variant forms[] = {lines<16>, lines<32>, lines<48>,  lines<64>,
                               lines<80>, lines<96>, lines<112>, lines<128>};
  current = forms[k - 1];
  block_cols = cols;
  // The form for this processor, where it has one of its own (forms.h).
  long past = step;
  if (variant v = form_lines(lines_form(), text, set, clear, past); v.walk != nullptr) current = v;
  // What a layout reports is of this run alone, and so is the form the
  // blocks of any width go to: sobrel's blocks are text, whatever form an
  // earlier run in this process (the web page's, a library's) drew.
  too_wide = too_long = false;
  draw_block = nullptr;
  // The widest block, every row of 80 dots of the longer text and an LF,
  // and the empty line, with room for the last copy to run past its end.
  block_room = rows * (cols * 8 * wide + 1) + 1 + past;
}

void mklayout(const char* text, int set, int clear, const layout& l) {
  auto& ls = *state_of<lines_state>;
  mklines(text, set, clear);
  ls.shape = l;
  draw_block = nullptr;
  block_cols = l.cols;
  con = ls.glyphs = 0;
  ls.broken = false;
  too_wide = too_long = false;
  constexpr variant forms[] = {held<16>, held<32>, held<48>,  held<64>,
                               held<80>, held<96>, held<112>, held<128>};
  current = forms[ls.step_len / 16 - 1];
  // One row at a time: its spaces in the span, the widest row of the
  // longest dots and an LF, with room for the last copy to run past it,
  // and the empty line after it.
  int pad = l.span > 0 ? l.span : 0;
  block_room = pad + (cols_max + 2) * 8 * ls.wide_len + 1 + ls.step_len + 1;
}

void put_block(const unsigned char* col, int ncols, bool ends_line) {
  auto& ls = *state_of<lines_state>;
  std::memcpy(ls.bits, col, static_cast<long>(ncols) * rows);
  hi = ready(0, block_room);
  con = ncols;
  ends_line ? current.partial() : current.full();
}

}  // namespace sobrel
