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

}  // namespace
