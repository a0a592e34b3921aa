// font_test.cc: glyphs of the compiled font against the rows of the font files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "glyph.h"

using namespace sobrel;

namespace {

// The bitmap rows as the BDF files write them (one hex word a row).
struct glyph {
  unsigned char c0, c1;
  std::vector<unsigned> rows;
};

const glyph glyphs[] = {
    // 亜, shnmk16 0x3021
    {0x88,
     0x9f,
     {0x0000, 0x3fff, 0x0220, 0x0220, 0x0220, 0x1ffc, 0x1224, 0x1224, 0x1224, 0x1224, 0x1ffc,
      0x0220, 0x0220, 0x0220, 0x7fff, 0x0000}},
    // ①, row 13, from jiskan16 plane 1 (1-13-1)
    {0x87,
     0x40,
     {0x07e0, 0x1818, 0x2004, 0x4082, 0x4182, 0x8281, 0x8081, 0x8081, 0x8081, 0x8081, 0x8081,
      0x4082, 0x43e2, 0x2004, 0x1818, 0x07e0}},
    // 纊, the first IBM extension kanji, from jiskan16 plane 1 (1-90-23)
    {0xed,
     0x40,
     {0x1010, 0x33ff, 0x2244, 0xcafe, 0x5a44, 0x327c, 0x2200, 0x4bff, 0xfa10, 0x2afe, 0x2292,
      0xaafe, 0xaa92, 0xaafe, 0x2444, 0x2183}},
    // ￢ of the IBM extension (Shift_JIS 0xEEF9) is the JIS X 0208 not sign,
    // shnmk16 0x224C
    {0xee,
     0xf9,
     {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x3ffc, 0x0004, 0x0004, 0x0004, 0x0004,
      0x0000, 0x0000, 0x0000, 0x0000, 0x0000}},
    // A, shnm8x16a
    {0,
     0x41,
     {0x00, 0x10, 0x10, 0x28, 0x28, 0x28, 0x44, 0x44, 0x44, 0x7c, 0x82, 0x82, 0x82, 0x82, 0x00,
      0x00}},
    // backslash and tilde are the ASCII glyphs, not yen and overline
    {0,
     0x5c,
     {0x00, 0x80, 0x80, 0x40, 0x40, 0x20, 0x20, 0x10, 0x10, 0x08, 0x08, 0x04, 0x04, 0x02, 0x02,
      0x00}},
    {0,
     0x7e,
     {0x00, 0x00, 0x00, 0x60, 0x92, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00}},
    // ｱ, shnm8x16r 0xB1
    {0,
     0xb1,
     {0x00, 0x00, 0xfe, 0x02, 0x12, 0x12, 0x14, 0x18, 0x10, 0x10, 0x20, 0x20, 0x40, 0x80, 0x00,
      0x00}},
};

}  // namespace

TEST(Font, GlyphsMatchFontFiles) {
  for (auto& g : glyphs) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(g.c0) << " " << unsigned(g.c1));
    code[0] = g.c0;
    code[1] = g.c1;
    read_ptn();
    for (int r = 0; r < 16; r++) {
      unsigned got = g.c0 ? buff[2 + 2 * r] << 8 | buff[3 + 2 * r] : buff[2 + r];
      EXPECT_EQ(got, g.rows[r]) << "row " << r;
    }
  }
}

// Controls, the space, 0x7F, 0x80, 0xA0 and 0xE0-0xFF have blank glyphs;
// so do refused pairs, code 0 and codes outside the font.
TEST(Font, BlankCells) {
  const unsigned char single[] = {0x00, 0x09, 0x0a, 0x1f, 0x20, 0x7f, 0x80, 0xa0, 0xe0, 0xfd, 0xff};
  const unsigned pairs[] = {0x880a, 0xf040, 0xfcfc, 0x8800};  // refused
  const unsigned codes[] = {0x0000, 0x2d57, 0x2a21, 0x2e21,
                            0x7521, 0x7d21, 0x7e7e, 0x2121 + 0x5e00};
  unsigned char zero[32] = {};

  for (unsigned char b : single) {
    std::memset(buff, 0xff, sizeof buff);
    code[0] = 0;
    code[1] = b;
    read_ptn();
    EXPECT_EQ(0, std::memcmp(buff + 2, zero, 16)) << std::hex << unsigned(b);
  }
  for (unsigned p : pairs) {
    std::memset(buff, 0xff, sizeof buff);
    code[0] = p >> 8;
    code[1] = p & 0xff;
    read_ptn();
    EXPECT_EQ(0, std::memcmp(buff + 2, zero, 32)) << std::hex << p;
  }
  for (unsigned c : codes) {
    std::memset(buff, 0xff, sizeof buff);
    font(c);
    EXPECT_EQ(0, std::memcmp(buff + 2, zero, 32)) << std::hex << c;
  }
}

// Row 0x29 holds the single-byte glyphs, as in the PC-9801 font: the
// unassigned pair 0x85 0x40 converts to 0x2921 and gets the 8 x 16 glyph
// of '!' in bytes 2 to 17, with the rest of the buffer cleared.
TEST(Font, RowOfSingleBytes) {
  const unsigned char bang[16] = {0x00, 0x18, 0x18, 0x18, 0x18, 0x10, 0x10, 0x10,
                                  0x10, 0x10, 0x10, 0x00, 0x00, 0x10, 0x10, 0x00};
  unsigned char zero[16] = {};
  std::memset(buff, 0xff, sizeof buff);
  code[0] = 0x85;
  code[1] = 0x40;
  read_ptn();
  EXPECT_EQ(0, std::memcmp(buff + 2, bang, 16));
  EXPECT_EQ(0, std::memcmp(buff + 18, zero, 16));
}
