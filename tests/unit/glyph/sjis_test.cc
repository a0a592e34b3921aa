// sjis_test.cc: the Shift_JIS to JIS X 0208 conversion.
#include <gtest/gtest.h>

#include <set>

#include "glyph/glyph.h"

using sobrel::jmstojis;

TEST(Jmstojis, Examples) {
  struct {
    unsigned sjis, jis;
  } cases[] = {
      {0x8140, 0x2121},  // full-width space
      {0x889f, 0x3021},  // 亜
      {0x82a0, 0x2422},  // あ
      {0xe040, 0x5f21},
      {0x817e, 0x215f},
      {0x8180, 0x2160},
      {0x819e, 0x217e},
      {0x819f, 0x2221},
      {0x9ffc, 0x5e7e},
      {0xe09f, 0x6021},
      {0xeffc, 0x7e7e},
      {0x8740, 0x2d21},  // ① (row 13)
      {0xed40, 0x7921},  // first IBM extension kanji
      // Refused: bad second bytes, lead bytes 0xF0-0xFC, non-lead bytes.
      {0x813f, 0},
      {0x817f, 0},
      {0x81fd, 0},
      {0x880a, 0},
      {0x8800, 0},
      {0xf040, 0},
      {0xfcfc, 0},
      {0x8040, 0},
      {0xa040, 0},
      {0xfd40, 0},
      // Not a pair at all: more than two bytes.
      {0x18140, 0},
      {0x8889f, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.sjis);
    EXPECT_EQ(jmstojis(c.sjis), c.jis);
  }
}

// The accepted pairs are exactly the 47 lead bytes 0x81-0x9F, 0xE0-0xEF
// times the 188 second bytes 0x40-0x7E, 0x80-0xFC, and they map one to one
// onto the 94 x 94 codes with row and cell in 0x21-0x7E.
TEST(Jmstojis, AcceptedSetIsOneToOne) {
  std::set<unsigned> seen;
  for (unsigned s = 0; s < 0x10000; s++) {
    unsigned s1 = s >> 8, s2 = s & 0xff;
    bool lead = (s1 >= 0x81 && s1 <= 0x9f) || (s1 >= 0xe0 && s1 <= 0xef);
    bool trail = (s2 >= 0x40 && s2 <= 0x7e) || (s2 >= 0x80 && s2 <= 0xfc);
    unsigned j = jmstojis(s);
    if (!(lead && trail)) {
      EXPECT_EQ(j, 0u) << std::hex << s;
      continue;
    }
    unsigned row = j >> 8, cell = j & 0xff;
    EXPECT_TRUE(row >= 0x21 && row <= 0x7e && cell >= 0x21 && cell <= 0x7e) << std::hex << s;
    EXPECT_TRUE(seen.insert(j).second) << std::hex << s;
  }
  EXPECT_EQ(seen.size(), 94u * 94u);
}
