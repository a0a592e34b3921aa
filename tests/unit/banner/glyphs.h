// glyphs.h: test glyphs laid into the block, and the text they make, for the tests of both
// block forms.
#ifndef SOBREL_TESTS_UNIT_BANNER_GLYPHS_H
#define SOBREL_TESTS_UNIT_BANNER_GLYPHS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "banner/banner.h"
#include "glyph/glyph.h"
#include "output/out.h"
#include "sink.h"

namespace test_glyphs {

using namespace sobrel;

// Resets the device and the buffer before a new form of the block is set.
inline void reset() {
  flush();
  sunk.clear();
  sink_errno = 0;
  state_of<out_state>->werr = 0;
}

// sobrel's blocks: resets the block and the device, with the display
// string c (blocks_test.cc).
void start(const char* c);

// Puts a glyph into buff: a single-byte one when wide is false, whose rows
// are rows(r) & 0xff, or a two-byte one with rows(r) as 16 dots.
template <typename f>
void glyph(bool wide, f rows) {
  code[0] = wide ? 0x88 : 0;
  code[1] = 0x9f;
  for (int r = 0; r < 16; r++) {
    if (wide) {
      buff[2 + 2 * r] = rows(r) >> 8;
      buff[3 + 2 * r] = rows(r) & 0xff;
    } else {
      buff[2 + r] = rows(r) & 0xff;
    }
  }
  print_ptn();
}

// The text of a row of dots, leftmost dot in the high bit: set for a set
// dot, clear for a clear one.
inline std::string text(unsigned bits, int dots, const std::string& set, const std::string& clear) {
  std::string s;
  for (int d = dots - 1; d >= 0; d--) s += (bits >> d & 1) ? set : clear;
  return s;
}

inline std::string output() {
  flush();
  return sunk;
}

// Row r of test glyph j: j + 16r in the first byte runs through all 256
// values as j does; the second byte of a two-byte glyph is another such
// count.
inline unsigned count(bool wide, int j, int r) {
  unsigned hi = (j + 16 * r) & 0xff;
  return wide ? hi << 8 | ((7 * j + 3 * r + 0x35) & 0xff) : hi;
}

// Adds the 256 test glyphs to the block, one after another.
inline void counts(bool wide) {
  for (int j = 0; j < 256; j++) glyph(wide, [=](int r) { return count(wide, j, r); });
}

// How a form ends rows and blocks: after each row of a full block and of
// a partial one, and after each of the two kinds of block.
struct ends {
  const char *full_row, *partial_row, *full_block, *partial_block;
};

// The text that the 256 test glyphs of one kind make, ten columns to a
// block, the last block partial: every bitmap byte in every row, which is
// where a composer that expands rows in pieces of a vector, a lane to a
// dot, shows a fault only for some bytes, rows or widths.
inline std::string every_byte(bool wide, const std::string& set, const std::string& clear,
                              const ends& e) {
  int per = wide ? 5 : 10, dots = wide ? 16 : 8;
  std::string want;
  for (int first = 0; first < 256; first += per) {
    int last = std::min(first + per, 256);
    bool partial = last - first < per;
    for (int r = 0; r < 16; r++) {
      for (int j = first; j < last; j++) want += text(count(wide, j, r), dots, set, clear);
      want += partial ? e.partial_row : e.full_row;
    }
    want += partial ? e.partial_block : e.full_block;
  }
  return want;
}

}  // namespace test_glyphs

#endif
