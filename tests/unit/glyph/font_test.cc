// font_test.cc: glyphs of the compiled font against the rows of the font files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "glyph/glyph.h"

using namespace sobrel;

namespace {

// The bitmap rows as the font files write them: a BDF file's hex word a
// row, or the rows of dots of glyph/drawn16.txt.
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
    // The cells of the extension rows that neither shnmk16 nor jiskan16
    // has, one from each source that fills them:
    // ∑ (row 13) and 髙, monak16 0x2D74 and 0x7C62
    {0x87,
     0x94,
     {0x0000, 0x1ffc, 0x0800, 0x0400, 0x0200, 0x0100, 0x0080, 0x0040, 0x0080, 0x0100, 0x0200,
      0x0400, 0x0800, 0x1ffc, 0x0000, 0x0000}},
    {0xee,
     0xe0,
     {0x0080, 0x0080, 0x7fff, 0x0410, 0x07f0, 0x0410, 0x07f0, 0x0410, 0x3ffe, 0x2002, 0x27f2,
      0x2412, 0x2412, 0x27f2, 0x2002, 0x2006}},
    // 伹, jksp16 (JIS X 0212) 0x3063
    {0xed,
     0x51,
     {0x0400, 0x05fc, 0x0d04, 0x0904, 0x1904, 0x11fc, 0x3104, 0x7104, 0xd104, 0x11fc, 0x1104,
      0x1104, 0x1104, 0x1104, 0x17ff, 0x1000}},
    // 愠, f16 U+6120
    {0xed,
     0xa5,
     {0x2008, 0x27fc, 0x2408, 0x2408, 0xb7f8, 0xac08, 0xa408, 0xa7f8, 0x2000, 0x2ffc, 0x2924,
      0x2924, 0x2924, 0x2924, 0x3ffe, 0x2000}},
    // U+FA12, a compatibility ideograph, is drawn as its canonical form
    // U+6674 (晴), shnmk16 0x4032
    {0xed,
     0xbc,
     {0x0020, 0x0020, 0x3dfe, 0x2420, 0x25fc, 0x2420, 0x3fff, 0x2400, 0x24fc, 0x2484, 0x24fc,
      0x3c84, 0x00fc, 0x0084, 0x0084, 0x008c}},
    // 仼, drawn for sobrel (glyph/drawn16.txt)
    {0xed,
     0x4e,
     {0x0400, 0x05fe, 0x0420, 0x0820, 0x0820, 0x1020, 0x1420, 0x31fe, 0x5020, 0x1020, 0x1020,
      0x1020, 0x1020, 0x1020, 0x13ff, 0x1000}},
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

// Every character that code page 932 puts in row 0x2D (NEC row 13) or rows
// 0x79-0x7C (the NEC-selected IBM extension) is drawn. The cells it leaves
// unassigned stay blank: 0x2D3F, 0x2D57-0x2D5E and 0x2D7D-0x2D7E (Shift_JIS
// 0x875E, 0x8776-0x877D, 0x879D-0x879E) and 0x7C6F-0x7C70 (0xEEED-0xEEEE).
TEST(Font, ExtensionRowsDrawn) {
  auto unassigned = [](unsigned c) {
    return c == 0x2d3f || (c >= 0x2d57 && c <= 0x2d5e) || c == 0x2d7d || c == 0x2d7e ||
           c == 0x7c6f || c == 0x7c70;
  };
  unsigned char zero[32] = {};
  for (unsigned row : {0x2du, 0x79u, 0x7au, 0x7bu, 0x7cu}) {
    for (unsigned c = (row << 8) + 0x21; c <= (row << 8) + 0x7e; c++) {
      std::memset(buff, 0xff, sizeof buff);
      font(c);
      bool blank = std::memcmp(buff + 2, zero, 32) == 0;
      EXPECT_EQ(blank, unassigned(c)) << std::hex << c;
    }
  }
}

namespace {

// Every pair of lead bytes 0xFA-0xFC that code page 932 assigns, and its
// twin, from Python's cp932 codec (how is said in the file).
const struct {
  unsigned sjis, twin;
} twins[] = {
#include "twins_cp932.inc"
};

void fetch(unsigned sjis, unsigned char (&out)[32]) {
  std::memset(buff, 0xff, sizeof buff);
  code[0] = sjis >> 8;
  code[1] = sjis & 0xff;
  read_ptn();
  std::memcpy(out, buff + 2, 32);
}

}  // namespace

// A pair of the IBM extension in lead bytes 0xFA-0xFC is drawn exactly as
// its twin, which is never blank. Every other pair of lead bytes 0xF0-0xFC
// (the user-defined area 0xF040-0xF9FC, the codes after 0xFC4B, bad trail
// bytes) is refused and blank.
TEST(Font, TwinsDrawnAsTheirTwins) {
  unsigned char zero[32] = {}, got[32], want[32];
  std::vector<bool> assigned(0x10000);
  for (auto& t : twins) {
    SCOPED_TRACE(testing::Message() << std::hex << t.sjis << " as " << t.twin);
    assigned[t.sjis] = true;
    fetch(t.twin, want);
    EXPECT_NE(0, std::memcmp(want, zero, 32));
    fetch(t.sjis, got);
    EXPECT_EQ(0, std::memcmp(got, want, 32));
  }
  for (unsigned s = 0xf000; s <= 0xfcff; s++) {
    if (assigned[s]) continue;
    fetch(s, got);
    EXPECT_EQ(0, std::memcmp(got, zero, 32)) << std::hex << s;
  }
}
