// cells.h: blocks of any height of glyphs of any width in dots, for the
// fonts of the system (sobrel-utf8 -f), each row a line.
//
// The fast blocks of lines.cc are sixteen rows of glyph columns of eight
// dots. A font of the system has its own pixel size and glyphs of any
// advance, so these blocks are rows of dots, as many rows as the tallest
// font of the chain, each glyph placed on their common baseline. A glyph
// that does not fit pushes the block out by the same rule as there
// (by_rule in variants.h), over a width in dots. The glyphs come from a
// cache; a block of sixteen rows of glyphs of whole bytes, Unifont's or a
// bitmap font's, is written as the built-in font's are (lined, below),
// any other a byte of a row at a time.
#ifndef SOBREL_BANNER_CELLS_H
#define SOBREL_BANNER_CELLS_H

#include "banner/banner.h"
#include "banner/lines.h"
#include "base/state.h"
#include "glyph/fonts.h"

namespace sobrel {

// The shape of the blocks: rows, base of them above the baseline, a width
// of room dots (at most cells_room_max); the rest as a layout of lines.h
// has it: the span and alignment of its rows, whether blocks are held
// until the next glyph does not fit (hold), whether a held block then
// breaks as Japanese text breaks (kinsoku, by the classes of kinsoku.h)
// and whether a line end of the text ends one (lines). With lined, a
// block of sixteen rows of glyphs of whole bytes goes to the writers of
// the built-in font's blocks (put_block, lines.h), which mklines or
// mklayout has made for the same display text: mklayout with this
// layout's span and alignment when the blocks are held, mklines when not,
// whose blocks are then at most the ten columns of sobrel's and placed at
// the left. Between two glyphs of a block stand gap clear dots; a glyph
// of no width takes none.
inline constexpr int cells_room_max = cols_max * 8;
struct cells_shape {
  int rows, base, room;
  int span;
  char align;
  bool hold, kinsoku, lines, lined;
  int gap = 0;
};

// The blocks' state, from mkfontblocks to cells_end.
struct cells_state {
  cells_shape shape{};
  // The block, a bit a dot as the glyphs have them, the leftmost dot of a
  // byte in its high bit: row r at bits + r * stride, stride the bytes of
  // the width and of the widest glyph, which a block holds alone, and of
  // one byte more for a glyph laid across bytes.
  unsigned char* bits = nullptr;
  int stride = 0, used = 0;
  char set_text[17]{};
  int set_len = 0, clear_len = 0;
  long room = 0;  // the bytes of the longest row and its line end, and a step

  // The glyphs of a held block, their classes and widths in dots, for where
  // it breaks; glyph glyphs is the one that does not fit. A glyph of no
  // width is not one of them: it goes with the glyph before it.
  static constexpr int glyphs_max = cells_room_max + 2;
  unsigned char glyph_cls[glyphs_max + 1]{};
  int glyph_wide[glyphs_max + 1]{};
  int glyphs = 0;
  bool broken = false;   // the block begins where one broke at the width
  bool dropped = false;  // and spaces after the break were dropped from it

  // The text of every byte of eight dots, at dot_text + b * step, and its
  // length (dot_texts, lines.h); a row is written a byte at a time, a
  // store of a whole step and a move by the length, with no branch on the
  // dots. The last dots of a row that fill no byte are written one by one.
  alignas(16) char dot_text[256 * dot_step_max]{};
  unsigned char dot_len[256]{};
  int step = 0;

  // The block turned to glyph columns for a form of the layout's
  // (draw_block): row r of column j at turned_bits[j * rows + r]. Written
  // whole before each block is handed over; its size is the shape's.
  unsigned char* turned_bits = nullptr;

  // A block of sixteen rows of a lined shape is kept by glyph columns
  // instead, while every glyph in it is of whole bytes laid at a whole
  // byte, as Unifont's and the bitmap fonts' are: row r of column j at
  // by_col[j][r], the built-in font's blocks in shape, which their writers
  // take as it is (put_block), and the forms too. Each glyph is a copy of
  // its columns. The first glyph that is not turns the block to rows
  // (to_rows); the next block that starts empty is kept by columns again.
  unsigned char (*by_col)[rows] = nullptr;
  bool in_cols = false;

  // The dots a block holds counted with the gap after its last glyph,
  // which is not drawn: room + gap. In each row, the byte at which the dots
  // that go on to the next block wait, (dots_max + gap) / 8 + 1 bytes from
  // the row's end.
  int fit = 0, carry_at = 0;

  // The glyph cut to its ink by fit_cell, made when first needed.
  unsigned char* fitted = nullptr;
};

// Frees the blocks' memory and starts the state anew.
void free_cells(cells_state& s);

// Starts the blocks: a set dot is the set bytes of text, a clear dot clear
// spaces (both 1 to 16); or, when draw_block is set (a dense form, colour
// or a picture), each block goes to it turned to glyph columns, its width
// in dots. False when there is no memory for the block.
bool mkfontblocks(const char* text, int set, int clear, const cells_shape& s);

// Lays glyph g, of the kinsoku class cls, into the block, its baseline on
// the block's: rows of g above the block's top or below its bottom are
// cut. Every glyph of some width but the first of a block stands the
// shape's gap after the one before it.
void put_cell(const cell& g, unsigned char cls);

// Glyph g set by its ink (-k): a narrow one (not wide, a character of one
// column) cut to the columns from its first inked dot to its last, one of
// no ink (a space) clear and half its width, rounded up; a wide glyph, and
// one of no width, as it is. The cut glyph holds until the next call.
cell fit_cell(const cell& g, bool wide);

// A line end of the text, which ends the block when the shape says so.
void cells_line();

// The end of the text: the pending block is written.
void cells_end();

}  // namespace sobrel

#endif
