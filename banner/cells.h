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
// the left.
inline constexpr int cells_room_max = cols_max * 8;
struct cells_shape {
  int rows, base, room;
  int span;
  char align;
  bool hold, kinsoku, lines, lined;
};

// Starts the blocks: a set dot is the set bytes of text, a clear dot clear
// spaces (both 1 to 16); or, when draw_block is set (a dense form, colour
// or a picture), each block goes to it turned to glyph columns, its width
// in dots. False when there is no memory for the block.
bool mkfontblocks(const char* text, int set, int clear, const cells_shape& s);

// Lays glyph g, of the kinsoku class cls, into the block, its baseline on
// the block's: rows of g above the block's top or below its bottom are
// cut.
void put_cell(const cell& g, unsigned char cls);

// A line end of the text, which ends the block when the shape says so.
void cells_line();

// The end of the text: the pending block is written.
void cells_end();

}  // namespace sobrel

#endif
