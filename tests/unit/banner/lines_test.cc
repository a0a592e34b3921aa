// lines_test.cc: sobrel-utf8's blocks in lines, written to memory.
#include <gtest/gtest.h>

#include <string>

#include "banner/banner.h"
#include "banner/glyphs.h"

using namespace sobrel;
using namespace test_glyphs;

// In lines, as the UTF-8 companion writes blocks: a set dot is the
// display text, a clear dot as many spaces as that text takes columns,
// and every row of a full block ends in LF as well; a partial block's
// rows end in LF and one more LF follows. Every bitmap byte in every row,
// with texts of every length of entry the composer copies whole.
TEST(Lines, EveryByteInEveryRowAndBothForms) {
  struct {
    std::string set;
    int clear;
  } texts[] = {
      {"#", 1},
      {"##", 2},
      {"\xef\xbe\x9b", 1},              // ﾛ
      {"\xe2\x96\x88\xe2\x96\x88", 2},  // ██
      {"\xf0\x9f\x98\x80", 2},          // an emoji
      {"ab", 5},
      {"0123456789abcdef", 16},
      {"0123456789abcdef", 1},
  };
  for (auto& t : texts) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(t.set + ", " + std::to_string(t.clear) +
                   (wide ? ", two-byte glyphs" : ", single-byte glyphs"));
      reset();
      mklines(t.set.data(), t.set.size(), t.clear);
      empty();
      counts(wide);
      finish();
      EXPECT_EQ(output(),
                every_byte(wide, t.set, std::string(t.clear, ' '), {"\n", "\n", "", "\n"}));
    }
  }
}

// The rules of the block hold in lines as well: nine single-byte glyphs
// and a two-byte one push out a partial block of nine columns.
TEST(Lines, TwoByteGlyphAtColumnNine) {
  reset();
  mklines("#", 1, 1);
  empty();
  for (int j = 0; j < 9; j++) glyph(false, [](int) { return 0xffu; });
  glyph(true, [](int) { return 0x0000u; });
  finish();
  std::string want;
  for (int r = 0; r < 16; r++) want += std::string(72, '#') + "\n";
  want += "\n";
  for (int r = 0; r < 16; r++) want += std::string(16, ' ') + "\n";
  want += "\n";
  EXPECT_EQ(output(), want);
}
