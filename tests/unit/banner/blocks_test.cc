// blocks_test.cc: the composer and sobrel's two block forms, written to memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "banner/banner.h"
#include "banner/glyphs.h"
#include "sobrel/chr.h"
#include "text/split.h"

using namespace sobrel;
using namespace test_glyphs;

// Resets the block and the device, with display string c.
void test_glyphs::start(const char* c) {
  reset();
  ASSERT_TRUE(setchr(c));
  empty();
}

namespace {

// A row of dots of display string c, clear dots as many spaces.
std::string text(unsigned bits, int dots, const std::string& c) {
  return test_glyphs::text(bits, dots, c, std::string(c.size(), ' '));
}

// What the tool writes for the pieces, walked one after the other
// through the composer's scan loop, then the end of the input.
std::string banner(std::initializer_list<std::string> pieces) {
  start("#");
  lead = 0;
  for (auto& p : pieces) walk(reinterpret_cast<const unsigned char*>(p.data()), p.size());
  finish();
  flush();
  return sunk;
}

}  // namespace

// A single-byte glyph takes one byte a row, leftmost dot first; a two-byte
// glyph two. Row r of each test glyph differs, so a mixed-up row shows.
TEST(Compose, GlyphRowsBecomeDisplayText) {
  start("#");
  glyph(false, [](int r) { return 0x80u >> (r % 8) | (r < 8 ? 0x01u : 0x00u); });
  glyph(true, [](int r) { return 0x8001u << (r % 2) | unsigned(r) << 4; });
  print();
  std::string want;
  for (int r = 0; r < 16; r++) {
    want += text(0x80u >> (r % 8) | (r < 8 ? 0x01u : 0x00u), 8, "#");
    want += text((0x8001u << (r % 2) | unsigned(r) << 4) & 0xffff, 16, "#");
    want += "\r\n";
  }
  want += "\r\n";
  EXPECT_EQ(output(), want);
}

// Full blocks have no row ends; partial blocks end every row with CR LF;
// both end with one more CR LF.
TEST(Compose, EveryByteInEveryRow) {
  for (const char* c : {"#", "\x81\xa1", "abc", "1234"}) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(std::string(c) + (wide ? ", two-byte glyphs" : ", single-byte glyphs"));
      start(c);
      counts(wide);
      if (con > 0) print();
      EXPECT_EQ(output(), every_byte(wide, c, std::string(std::strlen(c), ' '),
                                     {"", "\r\n", "\r\n", "\r\n"}));
    }
  }
}

// Full blocks have no row ends; partial blocks end every row with CR LF;
// both end with one more CR LF. Widths are columns: 1 single, 2 double.
TEST(Compose, BlockForms) {
  struct {
    const char* name;
    std::string widths;  // '1' or '2' per glyph
    bool end;            // write the pending block at the end
    std::string blocks;  // per block: 'F' full, or the columns of a partial one
  } cases[] = {
      {"ten single", "1111111111", true, "F"},
      {"five double", "22222", true, "F"},
      {"eight single and a double", "111111112", true, "F"},
      {"nine single then a double", "1111111112", true, "92"},
      {"two single at the end", "11", true, "2"},
      {"full then partial", "11111111111", true, "F1"},
      {"double at nine after a full block",
       "22222"
       "111111111"
       "2",
       true, "F92"},
      {"nothing pending", "", false, ""},
  };
  for (const char* c : {"\xdb", "\x81\xa1", "abc", "1234"}) {
    long n = std::strlen(c);
    for (auto& t : cases) {
      SCOPED_TRACE(std::string(t.name) + " with " + std::to_string(n) + "-byte dots");
      start(c);
      for (char w : t.widths) glyph(w == '2', [](int) { return 0xffffu; });
      if (t.end && con > 0) print();
      // Exact byte counts: a full block is 16 * 80n + 2 bytes, a partial
      // block of c columns 16 * (8cn + 2) + 2.
      long size = 0;
      for (char b : t.blocks) size += b == 'F' ? 16 * 80 * n + 2 : 16 * (8 * (b - '0') * n + 2) + 2;
      std::string got = output();
      ASSERT_EQ(long(got.size()), size);
      // Every dot is set, so the text is chr repeated, with CR LF only at
      // row ends of partial blocks and at block ends.
      long at = 0;
      for (char b : t.blocks) {
        int colsb = b == 'F' ? 10 : b - '0';
        std::string row;
        for (int d = 0; d < 8 * colsb; d++) row += c;
        for (int r = 0; r < 16; r++) {
          EXPECT_EQ(got.substr(at, row.size()), row) << "row " << r;
          at += row.size();
          if (b != 'F') {
            EXPECT_EQ(got.substr(at, 2), "\r\n");
            at += 2;
          }
        }
        EXPECT_EQ(got.substr(at, 2), "\r\n");
        at += 2;
      }
    }
  }
}

// Clear dots are as wide as set ones and are never trimmed; the display
// bytes, a percent sign included, go out as they are.
TEST(Compose, ClearDotsAndLiteralBytes) {
  for (const char* c : {"%", "%s", "%n%n", "\\", "\xff\x0a"}) {
    SCOPED_TRACE(c);
    start(c);
    glyph(false, [](int r) { return r == 0 ? 0x81u : 0u; });
    print();
    std::string sp(std::strlen(c), ' ');
    std::string want = c + sp + sp + sp + sp + sp + sp + c + "\r\n";
    std::string blank;
    for (int d = 0; d < 8; d++) blank += sp;
    for (int r = 1; r < 16; r++) want += blank + "\r\n";
    want += "\r\n";
    EXPECT_EQ(output(), want);
  }
}

// At the end of the input a waiting lead byte is drawn with a second
// byte of 0, and the partial block is written: the same bytes as the
// text with that NUL, and as the same text walked in one piece.
TEST(Scan, EndOfInput) {
  using namespace std::string_literals;
  EXPECT_EQ(banner({"A\x88"}), banner({"A\x88"s + '\0'}));
  EXPECT_EQ(banner({"A\x88", "\x9f", "BC\x81"}), banner({"A\x88\x9f"
                                                         "BC\x81"s +
                                                         '\0'}));
  EXPECT_EQ(banner({"\n\n"}), "");
  // Two columns: 16 rows of 16 dots and CR LF each, then CR LF.
  EXPECT_EQ(banner({"AB"}).size(), 16u * (16 + 2) + 2);
}
