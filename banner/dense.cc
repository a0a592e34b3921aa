// dense.cc: a layout's blocks as text cells of several dots each, or of one dot in colour.
#include "banner/dense.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "banner/lines.h"
#include "banner/variants.h"
#include "output/out.h"
#include "utf8/codec.h"
#include "utf8/tables.h"

namespace sobrel {

namespace {

// The quadrant characters by pattern: bit 0 upper left, 1 upper right,
// 2 lower left, 3 lower right (the Unicode chart of Block Elements names
// each by the quadrants it fills).
constexpr char32_t quadrants[16] = {' ',    0x2598, 0x259d, 0x2580, 0x2596, 0x258c, 0x259e, 0x259b,
                                    0x2597, 0x259a, 0x2590, 0x259c, 0x2584, 0x2599, 0x259f, 0x2588};
constexpr char32_t halves[4] = {' ', 0x2580, 0x2584, 0x2588};

char32_t cell_cp(pixels f, int pattern) {
  switch (f) {
    case pixels::dot:
      return pattern != 0 ? 0x2588 : ' ';
    case pixels::half:
      return halves[pattern & 3];
    case pixels::quad:
      return quadrants[pattern & 15];
    case pixels::braille: {
      if (pattern == 0) return ' ';
      int off = 0;
      for (int dy = 0; dy < 4; dy++)
        for (int dx = 0; dx < 2; dx++)
          if (pattern >> (dy * 2 + dx) & 1) off |= 1 << braille_bit[dy][dx];
      return 0x2800 + off;
    }
  }
  std::abort();  // not a form
}

int cp_columns(char32_t cp, bool wide) { return wide && ambiguous(cp) ? 2 : columns(cp); }

// The bytes of a chunk's slot at most (dense_state).
constexpr int slot_max = dot_step_max;

// The dots of chunk k of a chunk row from its ch bitmap bytes b: rows
// 0 to ch - 1, each chunk_wide bits, the first on top.
unsigned chunk_of(const unsigned char* b, int k) {
  auto& ds = *state_of<dense_state>;
  int shift = 8 - ds.chunk_wide * (k + 1);
  unsigned mask = (1u << ds.chunk_wide) - 1, idx = 0;
  for (int i = 0; i < ds.ch; i++) idx = idx << ds.chunk_wide | (b[i] >> shift & mask);
  return idx;
}

// The pattern of cell c of chunk idx: its dots dx across, dy down.
int pattern_of(unsigned idx, int c) {
  auto& ds = *state_of<dense_state>;
  int pat = 0;
  for (int dy = 0; dy < ds.ch; dy++)
    for (int dx = 0; dx < ds.cw; dx++) {
      int x = c * ds.cw + dx;  // dot x of the chunk's row dy, the first its highest bit
      if (idx >> ((ds.ch - 1 - dy) * ds.chunk_wide + ds.chunk_wide - 1 - x) & 1)
        pat |= 1 << (dy * ds.cw + dx);
    }
  return pat;
}

void emit_pad(char*& p, int n) {
  std::memset(p, ' ', n);
  p += n;
}

// A row of cells without colour, y of a block whose rows reach past it:
// for each glyph column the chunks of its ch bytes, each one copy of the
// first bytes of its slot, as many as the longest chunk's text takes:
// stores of 4 or 8 bytes cross fewer cache lines than those of 16. The
// shape of a chunk is known here, so that the loops unroll.
template <int cwide, int chh, int stored>
char* plain_row(char* p, const unsigned char* bits, int ncols, int height, int y, int n) {
  auto& ds = *state_of<dense_state>;
  for (; n > 0; n--, y++) {
    const unsigned char* col = bits + y * chh;
    for (int j = 0; j < ncols; j++, col += height) {
      std::uint32_t idx = 0;
#pragma GCC unroll 4
      for (int i = 0; i < chh; i++) idx = idx << cwide | ds.spread[col[i]];
#pragma GCC unroll 4
      for (int k = 0; k < 8 / cwide; k++) {
        unsigned c = idx >> 8 * k & 255;
        __builtin_memcpy(p, ds.chunk_text + c * 16, stored);
        p += ds.chunk_len[c];
      }
    }
    *p++ = '\n';
  }
  return p;
}

// The plain_row of chunks of cwide by chh dots that stores enough for
// texts of up to longest bytes (at most 16).
template <int cwide, int chh>
cells_writer plain_of(int longest) {
  return longest <= 4   ? plain_row<cwide, chh, 4>
         : longest <= 8 ? plain_row<cwide, chh, 8>
                        : plain_row<cwide, chh, 16>;
}

// The first n cells of glyph column j of the block in the row of cells
// y, into p: a chunk whose cells are all drawn is one copy of its slot
// without colour; a coloured cell is preceded by the code of its shade
// when that differs from the last one set on the row. The shades run
// over a block dots wide.
char* column_cells(char* p, const unsigned char* bits, int j, int n, int dots, int height, int y,
                   int& last) {
  auto& ds = *state_of<dense_state>;
  unsigned char b[4] = {0, 0, 0, 0};
  const unsigned char* col = bits + j * height;
  for (int i = 0; i < ds.ch && y * ds.ch + i < height; i++) b[i] = col[y * ds.ch + i];
  for (int k = 0; k < 8 / ds.chunk_wide && n > 0; k++) {
    unsigned idx = chunk_of(b, k);
    int m = n < ds.chunk_cells ? n : ds.chunk_cells;
    n -= m;
    if (!ds.painted && m == ds.chunk_cells) {
      std::memcpy(p, ds.chunk_text + idx * ds.chunk_step, ds.chunk_step);
      p += ds.chunk_len[idx];
      continue;
    }
    for (int c = 0; c < m; c++) {
      int pat = ds.chunk_cell[idx][c];
      if (ds.painted && pat != 0) {
        int x = 8 * j + (k * ds.chunk_cells + c) * ds.cw;
        int s = shade_at(ds.colours, x, y * ds.ch, dots, height);
        if (ds.code_id[s] != last) {
          std::memcpy(p, ds.codes[s], ds.code_len[s]);
          p += ds.code_len[s];
          last = ds.code_id[s];
        }
      }
      std::memcpy(p, ds.cell_text[pat], sizeof ds.cell_text[pat]);
      p += ds.cell_len[pat];
    }
  }
  return p;
}

// The block's rows of cells: a row of chunks for each down dot rows, the
// last one short of rows when height is not a multiple of down, each as
// many cells across as cover the block's dots. Rows without colour are
// made ready whole, as many at once as fit half the buffer with room for
// the longest text of each: the buffer is asked once for them, not twice
// a row. A coloured row is made a glyph column at a time, so that no row
// needs room of its own in the output buffer, however many colour codes
// it holds. The cells' dots across and down are those of the form, as
// constants, so that the sums of every block are shifts, not divisions.
template <int across, int down>
void put_cells(const unsigned char* bits, int ncols, int dots, int height, bool ends_line) {
  auto& ds = *state_of<dense_state>;
  constexpr int per = 8 / across;  // cells of a glyph column
  int cells = (dots + across - 1) / across;
  int whole = cells / per, rest = cells % per;  // full glyph columns, and cells of the last
  int pad = block_pad(cells * ds.cell_cols, ds.place.span, ds.place.align);
  // A row's spaces, its chunks' slots (down a glyph column), its LF and
  // the 64 bytes that a writer's last store may reach past it.
  long row_room = pad + static_cast<long>(ncols) * down * ds.chunk_step + 64;
  int y = 0, full = height / down;
  cells_writer write = ds.fast != nullptr && height == rows ? ds.fast : ds.plain;
  while (!ds.coloured && write != nullptr && y < full) {
    int n = full - y;
    if (n * row_room > obuf_size / 2) n = static_cast<int>(obuf_size / 2 / row_room);
    if (n == 0) break;
    char* p = hi = ready(0, n * row_room);
    if (pad == 0 && rest == 0) {
      p = write(p, bits, whole, height, y, n);
      y += n;
    }
    for (int last = -1; pad + rest > 0 && n > 0; n--, y++) {
      // The writer's row, its LF taken back for the rest of the row.
      if (pad > 0) emit_pad(p, pad);
      p = write(p, bits, whole, height, y, 1) - 1;
      if (rest > 0) p = column_cells(p, bits, whole, rest, dots, height, y, last);
      *p++ = '\n';
    }
    hi = ready(p - hi, block_room);
  }
  for (; y * down < height; y++) {
    int last = -1;  // the code of the colour set last on this row
    char* p = hi;
    emit_pad(p, pad);
    std::memcpy(p, ds.ground, ds.ground_len);
    p += ds.ground_len;
    hi = ready(p - hi, block_room);
    for (int j = 0; j < whole + (rest > 0); j++) {
      p = column_cells(hi, bits, j, j < whole ? per : rest, dots, height, y, last);
      hi = ready(p - hi, block_room);
    }
    p = hi;
    if (last >= 0 || ds.ground_len > 0) {
      std::memcpy(p, "\x1b[0m", 4);
      p += 4;
    }
    *p++ = '\n';
    hi = ready(p - hi, block_room);
  }
  if (ends_line) {
    *hi = '\n';
    hi = ready(1, block_room);
  }
}

// The writer of a block of cells of form f, of its cells' dots across and
// down.
template <pixels f>
constexpr block_form put_of = put_cells<cell_w[static_cast<int>(f)], cell_h[static_cast<int>(f)]>;

block_form put_cells_of(pixels f) {
  switch (f) {
    case pixels::dot:
      return put_of<pixels::dot>;
    case pixels::half:
      return put_of<pixels::half>;
    case pixels::quad:
      return put_of<pixels::quad>;
    case pixels::braille:
      return put_of<pixels::braille>;
  }
  std::abort();  // not a form
}

}  // namespace

int cell_char(pixels f, int pattern, char* s) {
  return encode_utf8(cell_cp(f, pattern), reinterpret_cast<unsigned char*>(s));
}

int cell_columns(pixels f, int text_cols, bool wide) {
  if (f == pixels::dot) return text_cols;
  int n = 1, cells = 1 << (cell_w[static_cast<int>(f)] * cell_h[static_cast<int>(f)]);
  for (int pat = 0; pat < cells; pat++) {
    int c = cp_columns(cell_cp(f, pat), wide);
    if (c > n) n = c;
  }
  return n;
}

void mkcells(pixels f, const char* text, int set, int text_cols, bool wide, const paint& p,
             bool truecolor, const layout& l) {
  auto& ds = *state_of<dense_state>;
  int fi = static_cast<int>(f);
  ds.cw = cell_w[fi];
  ds.ch = cell_h[fi];
  ds.chunk_wide = 8 / ds.ch;  // a chunk's ch rows fill the 8 bits of its index
  ds.chunk_cells = ds.chunk_wide / ds.cw;
  ds.cell_cols = cell_columns(f, text_cols, wide);
  // The text of each pattern, padded with spaces to the cell's columns.
  for (int pat = 0; pat < (1 << (ds.cw * ds.ch)); pat++) {
    char* t = ds.cell_text[pat];
    int n;
    if (f == pixels::dot) {
      n = pat != 0 ? set : 0;
      std::memcpy(t, text, n);
      std::memset(t + n, ' ', pat != 0 ? 0 : text_cols);
      n += pat != 0 ? 0 : text_cols;
    } else {
      n = cell_char(f, pat, t);
      int c = cp_columns(cell_cp(f, pat), wide);
      std::memset(t + n, ' ', ds.cell_cols - c);
      n += ds.cell_cols - c;
    }
    ds.cell_len[pat] = static_cast<unsigned char>(n);
  }
  for (unsigned idx = 0; idx < 256; idx++)
    for (int c = 0; c < ds.chunk_cells; c++)
      ds.chunk_cell[idx][c] = static_cast<unsigned char>(pattern_of(idx, c));
  // Each chunk's text in a slot, rounded up to whole 16-byte moves: in the
  // dot form a chunk is a bitmap byte, and its text the byte's dot text.
  if (f == pixels::dot) {
    ds.chunk_step = dot_texts(text, set, text_cols, ds.chunk_text, ds.chunk_len);
  } else {
    int widest = 0;
    for (int pat = 0; pat < (1 << (ds.cw * ds.ch)); pat++)
      if (ds.cell_len[pat] > widest) widest = ds.cell_len[pat];
    ds.chunk_step = (ds.chunk_cells * widest + 15) / 16 * 16;
    for (unsigned idx = 0; idx < 256; idx++) {
      char* t = ds.chunk_text + idx * ds.chunk_step;
      int n = 0;
      for (int c = 0; c < ds.chunk_cells; c++) {
        int pat = ds.chunk_cell[idx][c];
        std::memcpy(t + n, ds.cell_text[pat], ds.cell_len[pat]);
        n += ds.cell_len[pat];
      }
      ds.chunk_len[idx] = static_cast<unsigned char>(n);
    }
  }
  ds.colours = p;
  ds.painted = p.kind != paint_kind::none;
  ds.coloured = ds.painted || p.ground;
  ds.ground_len = p.ground ? static_cast<unsigned char>(
                                 sgr_ground(p.ground_rgb, p.ground_named, truecolor, ds.ground))
                           : 0;
  for (int s = 0; ds.painted && s < shades(p); s++) {
    ds.code_len[s] = static_cast<unsigned char>(sgr(p, s, truecolor, ds.codes[s]));
    ds.code_id[s] = s;
    for (int t = 0; t < s; t++)
      if (ds.code_len[t] == ds.code_len[s] &&
          std::memcmp(ds.codes[t], ds.codes[s], ds.code_len[s]) == 0) {
        ds.code_id[s] = ds.code_id[t];
        break;
      }
  }
  for (int b = 0; b < 256; b++) {
    ds.spread[b] = 0;
    for (int k = 0; k < 8 / ds.chunk_wide; k++)
      ds.spread[b] |= static_cast<std::uint32_t>(b >> (8 - ds.chunk_wide * (k + 1)) &
                                                 ((1 << ds.chunk_wide) - 1))
                      << 8 * k;
  }
  // The plain rows of the forms of several dots a cell, by the shape of
  // their chunks; the dot form's are written a glyph column at a time.
  ds.plain = nullptr;
  int longest = 0;
  for (int c : ds.chunk_len) longest = c > longest ? c : longest;
  if (ds.chunk_step == 16) {
    switch (f) {
      case pixels::dot:
        break;
      case pixels::half:
      case pixels::quad:
        ds.plain = plain_of<4, 2>(longest);
        break;
      case pixels::braille:
        ds.plain = plain_of<2, 4>(longest);
        break;
    }
  }
  // The writer of the form for this processor, where it has one: cells of
  // one column, which need no spaces after them, and so chunks of at
  // most four cells of three bytes, in slots of 16.
  ds.fast = ds.cell_cols == 1 ? form_cells(lines_form(), f, ds.chunk_text) : nullptr;
  ds.place = l;
  // A glyph column at a time: the spaces of the span, or eight cells of
  // the longest text with a colour code each, and the reset and LF, with
  // room for the last slot's copy to run past its end.
  long pad = l.span > 0 ? l.span : 0, column = 8 * (20 + 20) + slot_max;
  block_room = (pad > column ? pad : column) + 8;
  draw_block = put_cells_of(f);
}

}  // namespace sobrel
