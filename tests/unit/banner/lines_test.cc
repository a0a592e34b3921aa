// lines_test.cc: sobrel-utf8's blocks in lines, written to memory, in every form of the writer
// that this processor runs.
#include "banner/lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "banner/banner.h"
#include "banner/forms.h"
#include "banner/glyphs.h"

using namespace sobrel;
using namespace test_glyphs;

namespace {

// Display texts with every length of entry the writers copy whole, and
// set and clear bytes of every kind: one or the other the longer, a set
// text of 16 bytes beside one clear byte and beside sixteen.
struct display {
  std::string set;
  int clear;
} texts[] = {
    {"#", 1},
    {"##", 2},
    {"\xef\xbe\x9b", 1},              // ﾛ
    {"\xe2\x96\xa0", 1},              // ■
    {"\xe2\x96\x88\xe2\x96\x88", 2},  // ██
    {"\xf0\x9f\x98\x80", 2},          // an emoji
    {"ab", 5},
    {"abcde", 1},
    {"0123456789abcdef", 16},
    {"0123456789abcdef", 1},
};

std::string trace(const display& t) { return t.set + ", " + std::to_string(t.clear); }

// Each test runs once for each form, and is skipped where the processor
// or the build cannot run that form, so that a fault in one form shows as
// that form's failure.
class LinesIn : public testing::TestWithParam<form> {
 protected:
  void SetUp() override {
    if (!runs(GetParam())) GTEST_SKIP() << form_name(GetParam()) << " does not run here";
    set_lines_form(GetParam());
  }
  void start(const display& t) {
    reset();
    mklines(t.set.data(), static_cast<int>(t.set.size()), t.clear);
    empty();
  }
};

}  // namespace

// In lines, as the UTF-8 companion writes blocks: a set dot is the
// display text, a clear dot as many spaces as that text takes columns,
// and every row of a full block ends in LF as well; a partial block's
// rows end in LF and one more LF follows. Every bitmap byte in every row.
TEST_P(LinesIn, EveryByteInEveryRowAndBothForms) {
  for (auto& t : texts) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(trace(t) + (wide ? ", two-byte glyphs" : ", single-byte glyphs"));
      start(t);
      counts(wide);
      finish();
      EXPECT_EQ(output(),
                every_byte(wide, t.set, std::string(t.clear, ' '), {"\n", "\n", "", "\n"}));
    }
  }
}

// A partial block of each width from one column to nine, after a full
// block of set dots: its rows end at its last column whatever the columns
// past it held, and the chunks or entries of a row end where it does.
TEST_P(LinesIn, PartialBlockOfEveryWidthAfterAFullOne) {
  for (auto& t : texts) {
    std::string clear(t.clear, ' ');
    for (int n = 1; n < cols; n++) {
      SCOPED_TRACE(trace(t) + ", " + std::to_string(n) + " columns");
      start(t);
      for (int j = 0; j < cols; j++) glyph(false, [](int) { return 0xffu; });
      for (int j = 0; j < n; j++) glyph(false, [=](int r) { return count(false, 11 * j + n, r); });
      finish();
      std::string want;
      for (int r = 0; r < rows; r++) {
        for (int j = 0; j < cols; j++) want += text(0xff, 8, t.set, clear);
        want += "\n";
      }
      for (int r = 0; r < rows; r++) {
        for (int j = 0; j < n; j++) want += text(count(false, 11 * j + n, r), 8, t.set, clear);
        want += "\n";
      }
      want += "\n";
      EXPECT_EQ(output(), want);
    }
  }
}

// The rules of the block hold in lines as well: nine single-byte glyphs
// and a two-byte one push out a partial block of nine columns.
TEST_P(LinesIn, TwoByteGlyphAtColumnNine) {
  start({"#", 1});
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

INSTANTIATE_TEST_SUITE_P(Forms, LinesIn, testing::Values(none, sse2, avx2, avx512),
                         [](const testing::TestParamInfo<form>& f) {
                           return std::string(form_name(f.param));
                         });

// The table of the texts of the bitmap bytes: each byte's dots from its
// high bit, a set dot the display text and a clear dot its spaces, at
// steps of eight of the longer dot rounded up to 16 bytes, and nothing
// written past a byte's text.
TEST(Lines, DotTexts) {
  const std::string square = "\xe2\x96\xa0", sixteen = "0123456789abcdef";
  struct {
    const char* name;
    std::string set;
    int clear;
    int step;
    unsigned char byte;
    std::string text;
  } cases[] = {
      {"one byte each", "#", 1, 16, 0xa5, "# #  # #"},
      {"no dot set", "#", 1, 16, 0x00, "        "},
      {"every dot set", "#", 1, 16, 0xff, "########"},
      {"the high bit first", "#", 1, 16, 0x80, "#       "},
      {"the low bit last", "#", 1, 16, 0x01, "       #"},
      {"two spaces a clear dot", square, 2, 32, 0x81, square + std::string(6 * 2, ' ') + square},
      {"a longer clear dot", "ab", 5, 48, 0x40,
       std::string(5, ' ') + "ab" + std::string(6 * 5, ' ')},
      {"the longest text", sixteen, 1, 128, 0x03, std::string(6, ' ') + sixteen + sixteen},
      {"the longest clear dot", "x", 16, 128, 0x00, std::string(128, ' ')},
  };
  static char table[256 * dot_step_max];
  unsigned char len[256];
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int set = static_cast<int>(c.set.size());
    std::memset(table, '~', sizeof table);
    ASSERT_EQ(dot_texts(c.set.data(), set, c.clear, table, len), c.step);
    const char* at = table + c.byte * c.step;
    EXPECT_EQ(std::string(at, len[c.byte]), c.text);
    if (len[c.byte] < c.step) {
      EXPECT_EQ(at[len[c.byte]], '~');
    }
    // The same texts when no lengths are asked for.
    std::memset(table, '~', sizeof table);
    ASSERT_EQ(dot_texts(c.set.data(), set, c.clear, table, nullptr), c.step);
    EXPECT_EQ(std::string(at, c.text.size()), c.text);
  }
}
