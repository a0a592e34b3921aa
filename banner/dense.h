// dense.h: a layout's blocks as text cells of several dots each (half
// blocks, quadrants, braille patterns), or of one dot in colour.
#ifndef SOBREL_BANNER_DENSE_H
#define SOBREL_BANNER_DENSE_H

#include <cstdint>

#include "banner/banner.h"
#include "banner/colour.h"
#include "banner/forms.h"
#include "banner/lines.h"
#include "base/state.h"

namespace sobrel {

// The forms of a dot in text: one display text a dot (dot), or one
// character a cell of 1 x 2 dots (half: U+2580 upper half block, U+2584
// lower, U+2588 full), 2 x 2 dots (quad: the quadrants and half blocks
// of U+2580-U+259F) or 2 x 4 dots (braille: U+2800-U+28FF).
enum class pixels { dot, half, quad, braille };

// The dots of a cell of each form, across and down.
inline constexpr int cell_w[4] = {1, 1, 2, 2}, cell_h[4] = {1, 2, 2, 4};

// The bit of a braille pattern's offset from U+2800 that its dot dx
// across and dy down raises: its dots 1, 2, 3 and 7 run down its left
// column, 4, 5, 6 and 8 down its right, and dot k is bit k - 1.
inline constexpr int braille_bit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};

// The character that cells of form f show for the pattern of their
// dots: bit dy * cell_w + dx is the dot dx across and dy down. A clear
// cell is a space. Its UTF-8 goes to s (room for 4 bytes); returns its
// length.
int cell_char(pixels f, int pattern, char* s);

// The columns a cell of form f takes on the terminal: the widest of its
// characters, an ambiguous one (East Asian Width A: the half and full
// blocks) taking two when wide is set. For the dot form, text_cols are
// the columns of the display text, already counted that way.
int cell_columns(pixels f, int text_cols, bool wide);

// Makes the layout l (mklayout already made it) write its blocks as
// cells of form f, each as wide as cell_columns (a narrower character
// followed by a space), coloured by p unless its kind is none, with
// 24-bit codes when truecolor. The dot form takes the display text of
// set bytes as its set cell; the others ignore it. Each row of cells is
// placed in the span as the text dots are, and a row that set a colour
// ends by resetting it, so that a cut pipe leaves the terminal clean.
void mkcells(pixels f, const char* text, int set, int text_cols, bool wide, const paint& p,
             bool truecolor, const layout& l);

// A writer of rows of cells without colour, each one column wide: the
// cells of the n rows of cells from y of the first ncols glyph columns of
// a block kept a column at a time (row r of column j at bits[j * height +
// r], 8 dots a byte), from p, each row ended by an LF; returns the end.
// Its last store may reach 64 bytes past it. A block's rows are asked for
// in order from row 0, so that a writer may make ready what the block's
// rows share when row 0 is asked for; a block asked for whole takes one
// call, which keeps the writer's constants in registers for all its rows.
using cells_writer = char* (*)(char* p, const unsigned char* bits, int ncols, int height, int y,
                               int n);

// What the dense cells keep of a banner, made by mkcells from the form,
// the display text, the colours and the layout (see base/state.h).
//
// A chunk is the dots of a cell's height that one index of at most 8
// bits covers: 8 dots of one row (dot), 4 across 2 rows (half, quad) or 2
// across 4 rows (braille). Its text is that of its cells, in a slot of
// chunk_step bytes of chunk_text, with its length in chunk_len.
// A slot holds eight dots of a 16-byte display text (dot_step_max).
struct dense_state {
  int cw, ch;       // the dots of a cell across and down
  int chunk_wide;   // dots across of a chunk
  int chunk_cells;  // cells of a chunk
  int cell_cols;    // columns of a cell
  // Aligned so that no slot's 16-byte move crosses a cache line.
  alignas(64) char chunk_text[256 * dot_step_max];
  unsigned char chunk_len[256];
  int chunk_step;
  // Each cell of each chunk, for the coloured form: its pattern and its
  // text, and the text of each pattern.
  unsigned char chunk_cell[256][8];
  char cell_text[256][20];
  unsigned char cell_len[256];

  paint colours;
  bool coloured;    // codes on the rows: a colour of the dots or a background
  bool painted;     // a colour of the dots, a code before the cells that change it
  char ground[20];  // the background's code at the start of each row of the block
  unsigned char ground_len;
  char codes[256][20];  // the escape code of each shade
  unsigned char code_len[256];
  int code_id[256];  // shades of the same code share its id
  layout place;

  // The chunks of each bitmap byte, one to a byte of the word: byte k of
  // spread[b] holds the cwide dots of b that chunk k covers. Shifted by
  // cwide for each row above and or-ed together, the spread bytes of ch
  // rows give the index of every chunk at once.
  std::uint32_t spread[256];

  // The form's plain_row, when every chunk's text fits 16 bytes, and the
  // processor's writer for blocks of 16 rows (form_cells), if it has one.
  cells_writer plain, fast;

  // The x86-64 forms' (dense_x86.cc), made by form_cells: the base bytes
  // of the places, and for half blocks and quadrants the table of bytes by
  // the base and sum of each place, its low six bits (AVX-512); the text
  // of each chunk, an entry of 16 bytes (SSE2 and AVX2).
  alignas(64) unsigned char base[64];
  alignas(64) unsigned char table[64];
  alignas(16) char entry[256][16];
};

// The writer of form f (forms.h) for cells of px in blocks of 16 rows
// (rows), or nullptr where f has none of its own and the portable one
// serves (dense_x86.cc, dense_none.cc). texts are the portable form's
// texts of the chunks of px, chunk idx at texts + 16 * idx, which a writer
// may copy to tables of its own.
cells_writer form_cells(form f, pixels px, const char* texts);

}  // namespace sobrel

#endif
