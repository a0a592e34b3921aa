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

// A chunk is the dots of a cell's height that one index of at most 8
// bits covers: 8 dots of one row (dot), 4 across 2 rows (half, quad) or 2
// across 4 rows (braille). Its text is that of its cells, in a slot of
// chunk_step bytes of chunk_text, with its length in chunk_len.
// A slot holds eight dots of a 16-byte display text.
constexpr int slot_max = dot_step_max;
int cw, ch;       // the dots of a cell across and down
int chunk_wide;   // dots across of a chunk
int chunk_cells;  // cells of a chunk
int cell_cols;    // columns of a cell
char chunk_text[256 * slot_max];
unsigned char chunk_len[256];
int chunk_step;
// Each cell of each chunk, for the coloured form: its pattern and its
// text, and the text of each pattern.
unsigned char chunk_cell[256][8];
char cell_text[256][20];
unsigned char cell_len[256];

paint colours;
bool coloured;
char codes[256][20];  // the escape code of each shade
unsigned char code_len[256];
int code_id[256];  // shades of the same code share its id
layout place;

// The dots of chunk k of a chunk row from its ch bitmap bytes b: rows
// 0 to ch - 1, each chunk_wide bits, the first on top.
unsigned chunk_of(const unsigned char* b, int k) {
  int shift = 8 - chunk_wide * (k + 1);
  unsigned mask = (1u << chunk_wide) - 1, idx = 0;
  for (int i = 0; i < ch; i++) idx = idx << chunk_wide | (b[i] >> shift & mask);
  return idx;
}

// The pattern of cell c of chunk idx: its dots dx across, dy down.
int pattern_of(unsigned idx, int c) {
  int pat = 0;
  for (int dy = 0; dy < ch; dy++)
    for (int dx = 0; dx < cw; dx++) {
      int x = c * cw + dx;  // dot x of the chunk's row dy, the first its highest bit
      if (idx >> ((ch - 1 - dy) * chunk_wide + chunk_wide - 1 - x) & 1) pat |= 1 << (dy * cw + dx);
    }
  return pat;
}

void emit_pad(char*& p, int n) {
  std::memset(p, ' ', n);
  p += n;
}

// The chunks of each bitmap byte, one to a byte of the word: byte k of
// spread[b] holds the cwide dots of b that chunk k covers. Shifted by
// cwide for each row above and or-ed together, the spread bytes of ch
// rows give the index of every chunk at once.
std::uint32_t spread[256];

// A row of cells without colour, y of a block whose rows reach past it:
// for each glyph column the chunks of its ch bytes, each one copy of the
// first bytes of its slot, as many as the longest chunk's text takes:
// stores of 4 or 8 bytes cross fewer cache lines than those of 16. The
// shape of a chunk is known here, so that the loops unroll.
template <int cwide, int chh, int stored>
char* plain_row(char* p, const unsigned char* bits, int ncols, int height, int y, int n) {
  for (; n > 0; n--, y++) {
    const unsigned char* col = bits + y * chh;
    for (int j = 0; j < ncols; j++, col += height) {
      std::uint32_t idx = 0;
#pragma GCC unroll 4
      for (int i = 0; i < chh; i++) idx = idx << cwide | spread[col[i]];
#pragma GCC unroll 4
      for (int k = 0; k < 8 / cwide; k++) {
        unsigned c = idx >> 8 * k & 255;
        __builtin_memcpy(p, chunk_text + c * 16, stored);
        p += chunk_len[c];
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

// The form's plain_row, when every chunk's text fits 16 bytes, and the
// processor's writer for blocks of 16 rows (form_cells), if it has one.
cells_writer plain, fast;

// The first n cells of glyph column j of the block in the row of cells
// y, into p: a chunk whose cells are all drawn is one copy of its slot
// without colour; a coloured cell is preceded by the code of its shade
// when that differs from the last one set on the row. The shades run
// over a block dots wide.
char* column_cells(char* p, const unsigned char* bits, int j, int n, int dots, int height, int y,
                   int& last) {
  unsigned char b[4] = {0, 0, 0, 0};
  const unsigned char* col = bits + j * height;
  for (int i = 0; i < ch && y * ch + i < height; i++) b[i] = col[y * ch + i];
  for (int k = 0; k < 8 / chunk_wide && n > 0; k++) {
    unsigned idx = chunk_of(b, k);
    int m = n < chunk_cells ? n : chunk_cells;
    n -= m;
    if (!coloured && m == chunk_cells) {
      std::memcpy(p, chunk_text + idx * chunk_step, chunk_step);
      p += chunk_len[idx];
      continue;
    }
    for (int c = 0; c < m; c++) {
      int pat = chunk_cell[idx][c];
      if (coloured && pat != 0) {
        int x = 8 * j + (k * chunk_cells + c) * cw;
        int s = shade_at(colours, x, y * ch, dots, height);
        if (code_id[s] != last) {
          std::memcpy(p, codes[s], code_len[s]);
          p += code_len[s];
          last = code_id[s];
        }
      }
      std::memcpy(p, cell_text[pat], sizeof cell_text[pat]);
      p += cell_len[pat];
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
  constexpr int per = 8 / across;  // cells of a glyph column
  int cells = (dots + across - 1) / across;
  int whole = cells / per, rest = cells % per;  // full glyph columns, and cells of the last
  int pad = block_pad(cells * cell_cols, place.span, place.align);
  // A row's spaces, its chunks' slots (down a glyph column), its LF and
  // the 64 bytes that a writer's last store may reach past it.
  long row_room = pad + static_cast<long>(ncols) * down * chunk_step + 64;
  int y = 0, full = height / down;
  cells_writer write = fast != nullptr && height == rows ? fast : plain;
  while (!coloured && write != nullptr && y < full) {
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
    hi = ready(p - hi, block_room);
    for (int j = 0; j < whole + (rest > 0); j++) {
      p = column_cells(hi, bits, j, j < whole ? per : rest, dots, height, y, last);
      hi = ready(p - hi, block_room);
    }
    p = hi;
    if (last >= 0) {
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
  int fi = static_cast<int>(f);
  cw = cell_w[fi];
  ch = cell_h[fi];
  chunk_wide = 8 / ch;  // a chunk's ch rows fill the 8 bits of its index
  chunk_cells = chunk_wide / cw;
  cell_cols = cell_columns(f, text_cols, wide);
  // The text of each pattern, padded with spaces to the cell's columns.
  for (int pat = 0; pat < (1 << (cw * ch)); pat++) {
    char* t = cell_text[pat];
    int n;
    if (f == pixels::dot) {
      n = pat != 0 ? set : 0;
      std::memcpy(t, text, n);
      std::memset(t + n, ' ', pat != 0 ? 0 : text_cols);
      n += pat != 0 ? 0 : text_cols;
    } else {
      n = cell_char(f, pat, t);
      int c = cp_columns(cell_cp(f, pat), wide);
      std::memset(t + n, ' ', cell_cols - c);
      n += cell_cols - c;
    }
    cell_len[pat] = static_cast<unsigned char>(n);
  }
  for (unsigned idx = 0; idx < 256; idx++)
    for (int c = 0; c < chunk_cells; c++)
      chunk_cell[idx][c] = static_cast<unsigned char>(pattern_of(idx, c));
  // Each chunk's text in a slot, rounded up to whole 16-byte moves: in the
  // dot form a chunk is a bitmap byte, and its text the byte's dot text.
  if (f == pixels::dot) {
    chunk_step = dot_texts(text, set, text_cols, chunk_text, chunk_len);
  } else {
    int widest = 0;
    for (int pat = 0; pat < (1 << (cw * ch)); pat++)
      if (cell_len[pat] > widest) widest = cell_len[pat];
    chunk_step = (chunk_cells * widest + 15) / 16 * 16;
    for (unsigned idx = 0; idx < 256; idx++) {
      char* t = chunk_text + idx * chunk_step;
      int n = 0;
      for (int c = 0; c < chunk_cells; c++) {
        int pat = chunk_cell[idx][c];
        std::memcpy(t + n, cell_text[pat], cell_len[pat]);
        n += cell_len[pat];
      }
      chunk_len[idx] = static_cast<unsigned char>(n);
    }
  }
  colours = p;
  coloured = p.kind != paint_kind::none;
  for (int s = 0; coloured && s < shades(p); s++) {
    code_len[s] = static_cast<unsigned char>(sgr(p, s, truecolor, codes[s]));
    code_id[s] = s;
    for (int t = 0; t < s; t++)
      if (code_len[t] == code_len[s] && std::memcmp(codes[t], codes[s], code_len[s]) == 0) {
        code_id[s] = code_id[t];
        break;
      }
  }
  for (int b = 0; b < 256; b++) {
    spread[b] = 0;
    for (int k = 0; k < 8 / chunk_wide; k++)
      spread[b] |=
          static_cast<std::uint32_t>(b >> (8 - chunk_wide * (k + 1)) & ((1 << chunk_wide) - 1))
          << 8 * k;
  }
  // The plain rows of the forms of several dots a cell, by the shape of
  // their chunks; the dot form's are written a glyph column at a time.
  plain = nullptr;
  int longest = 0;
  for (int c : chunk_len) longest = c > longest ? c : longest;
  if (chunk_step == 16) {
    switch (f) {
      case pixels::dot:
        break;
      case pixels::half:
      case pixels::quad:
        plain = plain_of<4, 2>(longest);
        break;
      case pixels::braille:
        plain = plain_of<2, 4>(longest);
        break;
    }
  }
  // The writer of the form for this processor, where it has one: cells of
  // one column, which need no spaces after them, and so chunks of at
  // most four cells of three bytes, in slots of 16.
  fast = cell_cols == 1 ? form_cells(lines_form(), f, chunk_text) : nullptr;
  place = l;
  // A glyph column at a time: the spaces of the span, or eight cells of
  // the longest text with a colour code each, and the reset and LF, with
  // room for the last slot's copy to run past its end.
  long pad = l.span > 0 ? l.span : 0, column = 8 * (20 + 20) + slot_max;
  block_room = (pad > column ? pad : column) + 8;
  draw_block = put_cells_of(f);
}

}  // namespace sobrel
