// cells_test.cc: the blocks of the fonts of the system: a banner's blocks are wholly in their
// state, so that two banners drawn by turns are each drawn as if alone, and a freed state starts
// anew.
#include "banner/cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "output/out.h"
#include "sink.h"

using namespace sobrel;

namespace {

// Blocks of h rows, all above the baseline, room dots wide, the rows at
// the left and not held: each block written when it is full, or pushed
// out with an empty line after it.
cells_shape plain(int h, int room) { return {h, h, room, 0, 'l', false, false, false, false}; }

// A glyph of w dots by the rows of bits (a byte a row), on the baseline.
cell glyph(int w, int h, const unsigned char* bits) { return {w, h, h, bits}; }

struct Cells : ::testing::Test {
  void SetUp() override {
    flush();
    sunk.clear();
    sink_errno = 0;
    state_of<out_state>->werr = 0;
  }
  void TearDown() override { free_cells(*state_of<cells_state>); }
};

TEST_F(Cells, FreedStateStartsAnew) {
  // Two rows of eight dots, a half of each row set.
  static const unsigned char halves[] = {0xf0, 0x0f};
  struct {
    const char* set;
    int clear;
    std::string want;
  } cases[] = {
      {"#", 1, "####    \n    ####\n\n"},
      {"##", 2, "########        \n        ########\n\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.set);
    ASSERT_TRUE(
        mkfontblocks(c.set, static_cast<int>(std::string(c.set).size()), c.clear, plain(2, 16)));
    put_cell(glyph(8, 2, halves), 0);
    cells_end();
    EXPECT_EQ(taken(), c.want);
    auto& s = *state_of<cells_state>;
    free_cells(s);
    EXPECT_EQ(s.bits, nullptr);
    EXPECT_EQ(s.turned_bits, nullptr);
    EXPECT_EQ(s.by_col, nullptr);
    EXPECT_EQ(s.used, 0);
    EXPECT_EQ(s.glyphs, 0);
    EXPECT_EQ(s.step, 0);
  }
}

// A banner's block left pending while another banner, in a state of its
// own, is drawn whole; the first then goes on from where it was.
TEST_F(Cells, BannersByTurnsEachAsAlone) {
  // The first: two glyphs of eight dots fill its sixteen, and the block
  // is written as it fills.
  static const unsigned char a1[] = {0xf0, 0x0f}, a2[] = {0x81, 0x42};
  ASSERT_TRUE(mkfontblocks("#", 1, 1, plain(2, 16)));
  put_cell(glyph(8, 2, a1), 0);
  EXPECT_EQ(taken(), "");

  // The second: a glyph of five dots, not whole bytes, of three rows, in
  // dots of two bytes; the end of its text pushes the block out.
  auto other = std::make_unique<cells_state>();
  std::swap(*state_of<cells_state>, *other);
  static const unsigned char b[] = {0xf8, 0x88, 0xf8};
  ASSERT_TRUE(mkfontblocks("@@", 2, 2, plain(3, 8)));
  put_cell(glyph(5, 3, b), 0);
  cells_end();
  EXPECT_EQ(taken(), "@@@@@@@@@@\n@@      @@\n@@@@@@@@@@\n\n");
  free_cells(*state_of<cells_state>);
  std::swap(*state_of<cells_state>, *other);

  put_cell(glyph(8, 2, a2), 0);
  EXPECT_EQ(taken(), "####    #      #\n    #### #    # \n");
  cells_end();
  EXPECT_EQ(taken(), "");
}

// A held block (a layout's) says what the built-in font's says: a glyph
// wider than the width, wherever it stands in its line, and a line cut
// by the most dots a block holds. A block that breaks at a narrower width,
// or one that is not held, which has no width asked of it, says nothing.
TEST_F(Cells, HeldBlocksSayWhatTheyMeet) {
  static const unsigned char bits[2 * 32] = {};
  struct {
    const char* what;
    bool hold;
    int room;
    std::vector<int> widths;
    bool wide, cut;
  } cases[] = {
      {"a glyph wider than the width, first", true, 16, {24, 8}, true, false},
      {"a glyph wider than the width, after another", true, 16, {8, 24}, true, false},
      {"glyphs that break at the width", true, 16, {8, 8, 8}, false, false},
      {"a glyph as wide as the width", true, 16, {16}, false, false},
      {"a glyph wider than a block not held", false, 16, {24}, false, false},
      {"a line of the most dots", true, cells_room_max, std::vector<int>(512, 8), false, false},
      {"a line of more", true, cells_room_max, std::vector<int>(513, 8), false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    too_wide = too_long = false;
    ASSERT_TRUE(mkfontblocks("#", 1, 1, {2, 2, c.room, 0, 'l', c.hold, false, false, false}));
    for (int w : c.widths) put_cell(glyph(w, 2, bits), 0);
    cells_end();
    taken();
    EXPECT_EQ(too_wide, c.wide);
    EXPECT_EQ(too_long, c.cut);
  }
  too_wide = too_long = false;
}

// -k's cut: a narrow glyph to the columns from its first set dot to its
// last, across the bytes of its rows, the bits past its width in its last
// byte not its own; one with no set dot (a space) clear and half as wide;
// a wide glyph and a glyph of no width as they are.
TEST_F(Cells, FitCellCutsNarrowGlyphsToTheirInk) {
  struct {
    const char* what;
    int w, h;
    std::vector<unsigned char> bits;  // a row of (w + 7) / 8 bytes
    bool wide;
    int want_w;
    std::vector<unsigned char> want;  // a row of (want_w + 7) / 8 bytes
  } cases[] = {
      {"ink in columns 2 to 4", 8, 2, {0x30, 0x18}, false, 3, {0xc0, 0x60}},
      {"ink across two bytes, columns 6 to 9, past the width set",
       12,
       2,
       {0x02, 0x4f, 0x00, 0x0f},
       false,
       4,
       {0x90, 0x00}},
      {"ink in every column", 8, 1, {0x81}, false, 8, {0x81}},
      {"a space", 8, 2, {0x00, 0x00}, false, 4, {0x00, 0x00}},
      {"set bits past the width alone, a space", 5, 1, {0x07}, false, 3, {0x00}},
      {"a wide glyph", 16, 1, {0x01, 0x80}, true, 16, {0x01, 0x80}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    cell g{c.w, c.h, c.h, c.bits.data()};
    cell f = fit_cell(g, c.wide);
    EXPECT_EQ(f.w, c.want_w);
    EXPECT_EQ(f.rows, c.h);
    EXPECT_EQ(f.base, c.h);
    EXPECT_EQ(std::vector<unsigned char>(f.bits, f.bits + c.want.size()), c.want);
  }
  static const unsigned char none[1] = {};
  cell mark{0, 1, 1, none};
  EXPECT_EQ(fit_cell(mark, false).bits, none);
  EXPECT_EQ(fit_cell(mark, false).w, 0);
}

// The shape's gap stands between two glyphs of a block, not before its
// first nor after its last: three glyphs of four dots with two between
// them fill a block of 16 dots, and the fourth begins the next at its
// left. A held block right-aligned in 10 columns is set by its own dots:
// two glyphs and a gap are 9, so one column before them; the third, which
// would need 14, goes on alone. A glyph of no width takes no gap.
TEST_F(Cells, GapBetweenGlyphsOfABlock) {
  static const unsigned char four[] = {0xf0}, none[1] = {};
  cells_shape s = plain(1, 16);
  s.gap = 2;
  ASSERT_TRUE(mkfontblocks("#", 1, 1, s));
  for (int i = 0; i < 3; i++) put_cell(glyph(4, 1, four), 0);
  EXPECT_EQ(taken(), "####  ####  ####\n");
  put_cell(glyph(4, 1, four), 0);
  put_cell(glyph(0, 1, none), 0);
  cells_end();
  EXPECT_EQ(taken(), "####\n\n");
  free_cells(*state_of<cells_state>);

  ASSERT_TRUE(mkfontblocks("#", 1, 1, {1, 1, 10, 10, 'r', true, false, true, false, 1}));
  for (int i = 0; i < 3; i++) put_cell(glyph(4, 1, four), 0);
  cells_end();
  EXPECT_EQ(taken(), " #### ####\n      ####\n\n");
}

}  // namespace
