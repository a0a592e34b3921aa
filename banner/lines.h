// lines.h: sobrel-utf8's line writer, which writes every row of a block
// as a line of its own.
//
// An entry is the text of one bitmap byte of a row: its eight dots, a set
// dot the display text (set bytes) and a clear dot as many spaces as the
// display text takes columns (clear bytes). Its length is
// p * set + (8 - p) * clear for p set dots, so a row's length depends on
// every entry in it, and each entry starts where the one before it ends.
// The texts of all 256 bitmap bytes are made once, in a table of entries
// step bytes apart (lines.cc).
//
// The glyphs come a column at a time, the output a row at a time. While
// the block fills, the bitmap bytes are kept by column, a glyph's rows in
// one copy. When the block is written, it is turned to rows (turn, with
// the processor's vector instructions), and every entry's length comes
// from a popcount of its byte in the same pass. The writer then walks each
// row with its bytes and lengths in registers: an entry costs the load of
// its text and one store, the two memory accesses a cycle the processor
// makes, with no branch on its length.
//
// That store is of a fixed size, stored_of(step): an entry's text is
// mostly spaces, and most are short. A text longer than that, a long
// entry (many set dots of a wide display text), is finished after all
// the rows are: its last 16 bytes are stored so that they end where the
// entry ends, at the row's start plus the lengths of the entries up to
// it (entry_end). A branch on the length at every entry instead was
// mispredicted about as often as entries were long.
#ifndef SOBREL_BANNER_LINES_H
#define SOBREL_BANNER_LINES_H

#include <cstdint>

#include "banner/banner.h"
#include "base/state.h"

namespace sobrel {

// The pending block turned to rows: bits[r][j] is the bitmap byte of
// column j in row r, and len[r][j] the length of its entry. Bit
// 16 * (r % 4) + j of long_entries[r / 4] is set where that entry is
// longer than the bytes stored for every entry.
struct turned {
  alignas(16) unsigned char bits[rows][16];
  alignas(16) unsigned char len[rows][16];
  unsigned long long long_entries[rows / 4];
};

// Turns the first ncols columns of a block kept a column at a time, row r
// of column j at col[j][r], into t, with the lengths of entries of dots of
// set and clear bytes, and marks the entries longer than stored.
void turn(const unsigned char (*col)[rows], int ncols, int set, int clear, int stored, turned& t);

// Where entry j of a row of a turned block ends, from the row's start:
// the sum of the lengths of entries 0 to j.
unsigned entry_end(const unsigned char* len, int j);

// Lays out the texts of all 256 bitmap bytes, each byte's eight dots from
// its high bit, a set dot the set bytes of text and a clear dot clear
// spaces: the text of byte b at table + b * step, and its length at
// len[b] unless len is nullptr. Returns step, eight dots of the longer of
// the two rounded up to whole 16 bytes (at most dot_step_max), so that
// table needs 256 * dot_step_max bytes. The bytes of a step past its text are left as they
// were. The line writer, the blocks of the fonts of the system and the
// dense form of one dot a cell each take their rows' texts from such a
// table.
inline constexpr int dot_step_max = 8 * 16;
int dot_texts(const char* text, int set, int clear, char* table, unsigned char* len);

// Splits the 16 rows of a two-byte glyph from g, two bytes a row, into
// its left bytes and its right bytes, 16 each: its two columns.
void halves(const unsigned char* g, unsigned char* left, unsigned char* right);

// Writes a block of ncols glyph columns from another composer, row r of
// column j at col[j * rows + r], by the writer in force for the built-in
// font's blocks, that of mklines (and of its form) or of mklayout: each
// row a line, placed in the layout's span, and one more line end when
// ends_line. sobrel-utf8's blocks of the fonts of the system (cells.cc)
// whose rows are sixteen and whose glyphs fill whole columns are the
// built-in font's in shape, and these writers are faster than a byte of
// a row at a time. A block of mklines that does not end a line is full.
void put_block(const unsigned char* col, int ncols, bool ends_line);

// What the line writer keeps of a banner, from its display text and its
// layout to the block pending (see base/state.h).
struct lines_state {
  // The bitmap bytes of the pending block a column at a time: row r of
  // column j is bits[j][r]. A two-byte glyph takes two columns. A layout's
  // block holds up to cols_max columns, and one glyph more when the glyph
  // alone is wider than the width; the turn reads whole groups of sixteen.
  alignas(16) unsigned char bits[(cols_max + 2 + 15) / 16 * 16][rows];

  // The entry of each bitmap byte b starts at dot_text + b * step.
  alignas(16) char dot_text[256 * dot_step_max];
  int set_len, clear_len;  // bytes of a set dot and of a clear dot
  int wide_len, step_len;  // bytes of the longer dot, and of an entry

  // A layout's blocks (mklayout). The glyphs of the pending block in
  // order, the code and the width in columns of each, for where it breaks
  // as Japanese text breaks; their classes are looked up only then, since
  // the table of classes is larger than the processor's first cache. A
  // layout that does not so break keeps none: its block breaks after its
  // last glyph, and the scan stores nothing for each one.
  layout shape;
  unsigned short glyph_code[cols_max + 3];
  unsigned char glyph_cls[cols_max + 3], glyph_wide[cols_max + 3];
  int glyphs;
  bool broken;  // the pending block begins where one broke at the width

  // The AVX2 form's (lines_avx2-inl.h): the entries of dot_text, each
  // followed by a line end, for dots of 3 bytes, whose entries are at most
  // 24: the last entry of a row is stored from here, so that its store
  // writes the row's line end too and a row takes one store less; and the
  // length of the entry of each nibble's four dots (the length of an entry
  // is that of its high nibble plus that of its low one).
  alignas(32) char ended[256 * 32];
  alignas(16) unsigned char nibble_len[16];

  // The AVX-512 form's (lines_avx512-inl.h): the display text repeated, each
  // set dot's bytes in turn; the places that the set and the clear bytes
  // fill in a slot, as bits; and the row writer for the current w.
  alignas(64) char pattern[64];
  std::uint64_t set_places, clear_places;
  void (*write512)(bool partial);
};

}  // namespace sobrel

#endif
