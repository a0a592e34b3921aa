// picture_test.cc: the pictures: the first pass's measure and the SVG and HTML of a picture's
// rows, with a banner's picture wholly in its state, so that two pictures drawn by turns are each
// drawn as if alone, and a freed state starts anew.
#include "banner/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "banner/banner.h"
#include "output/out.h"
#include "sink.h"

using namespace sobrel;

namespace {

struct Picture : ::testing::Test {
  void SetUp() override {
    flush();
    sunk.clear();
    sink_errno = 0;
    state_of<out_state>->werr = 0;
  }
  void TearDown() override {
    free_picture(*state_of<picture_state>);
    draw_block = nullptr;
  }
};

// A block of the first pass: its width in dots, its rows, and whether a
// line end follows it.
struct block {
  int across, height;
  bool ends_line;
};

void measure(const std::vector<block>& bs) {
  for (const block& b : bs)
    draw_block(nullptr, (b.across + 7) / 8, b.across, b.height, b.ends_line);
}

// The width is that of the widest block placed in the span, and at least
// the span; the height every block's rows and a row for each line end; an
// empty text one clear dot. Between the blocks of each, another banner is
// measured whole in a state of its own, which changes nothing of it.
TEST_F(Picture, MeasureIsTheWidestRowAndEveryRow) {
  struct {
    int span;
    char align;
    std::vector<block> blocks;
    long width;
    long long height;
  } cases[] = {
      {0, 'l', {}, 1, 1},
      {7, 'l', {}, 7, 1},
      {0, 'l', {{20, 16, false}, {12, 16, true}}, 20, 33},
      {30, 'c', {{20, 16, false}, {12, 16, true}}, 30, 33},
      {16, 'r', {{20, 16, true}, {3, 8, true}}, 20, 26},
      {0, 'l', {{5, 40, false}, {9, 1, false}, {2, 1, true}}, 9, 43},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "span " << c.span << ", " << c.blocks.size() << " blocks");
    mkmeasure(layout{cols, c.span, c.align, false, false}, picture::svg, 1);
    for (const block& b : c.blocks) {
      measure({b});
      auto other = std::make_unique<picture_state>();
      std::swap(*state_of<picture_state>, *other);
      mkmeasure(layout{cols, 50, 'l', false, false}, picture::svg, 1);
      measure({{70, 3, true}});
      long w;
      long long h;
      measured(w, h);
      EXPECT_EQ(w, 70);
      EXPECT_EQ(h, 4);
      std::swap(*state_of<picture_state>, *other);
    }
    long w;
    long long h;
    measured(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

// A picture fits within its format's side and 2^28 pixels in all, its
// dots counted at its scale: each limit met exactly fits, and a row or a
// column of dots past it does not. No product of two sides passes the
// range of the type.
TEST(PictureFits, ASideAndThePixelsInAll) {
  struct {
    picture f;
    int scale;
    long width;
    long long height;
    bool fits;
  } cases[] = {
      {picture::png, 1, 16384, 16384, true},
      {picture::png, 1, 16384, 16385, false},
      {picture::png, 1, 1L << 28, 1, true},  // far within PNG's side
      {picture::png, 1, (1L << 28) + 1, 1, false},
      {picture::png, 1024, 256, 1, true},  // 262144 by 1024
      {picture::png, 1024, 257, 1, false},
      {picture::png, 1024, 4096, 17, false},  // 4194304 by 17408
      {picture::png, 1024, 1L << 30, 1LL << 40, false},
      {picture::svg, 1, 32767, 8192, true},  // 268427264 pixels
      {picture::svg, 1, 32767, 8193, false},
      {picture::svg, 1, 32768, 1, false},  // a side
      {picture::html, 1, 1, 32768, false},
      {picture::svg, 1024, 16, 16, true},
      {picture::html, 1024, 17, 16, false},
      {picture::html, 8, 2048, 2048, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " by " << c.height << " dots at " << c.scale);
    EXPECT_EQ(picture_fits(c.f, c.scale, c.width, c.height), c.fits);
  }
}

// The first pass is over once the picture so far no longer fits, and
// stays over; a span too wide for even one row is over before any block.
TEST_F(Picture, MeasureIsOverOncePastTheLimit) {
  // 32767 / 4 = 8191 rows of 4 pixels: 481 blocks of 17 rows are 8177,
  // and one more is 8194.
  mkmeasure(layout{cols, 0, 'l', false, false}, picture::svg, 4);
  for (int i = 0; i < 481; i++) measure({{80, 16, true}});
  EXPECT_FALSE(state_of<picture_state>->over);
  measure({{80, 16, true}});
  EXPECT_TRUE(state_of<picture_state>->over);
  measure({{1, 1, false}});
  EXPECT_TRUE(state_of<picture_state>->over);

  // 4096 dots of 1024 pixels by a row of 1024 is 2^32 pixels; 256 dots
  // by one row make 2^28 and fit, by two rows they do not.
  mkmeasure(layout{cols, 4096, 'l', false, false}, picture::png, 1024);
  EXPECT_TRUE(state_of<picture_state>->over);
  mkmeasure(layout{cols, 256, 'l', false, false}, picture::png, 1024);
  EXPECT_FALSE(state_of<picture_state>->over);
  measure({{256, 1, false}});
  EXPECT_FALSE(state_of<picture_state>->over);
  measure({{256, 1, false}});
  EXPECT_TRUE(state_of<picture_state>->over);
}

const char svg_head[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";

// An HTML page of 3 by 2 dots of a pixel, black on clear, left with its
// first row drawn while an SVG picture of 2 by 3 dots of 2 pixels, red on
// blue, is drawn whole; then its second row and its end.
TEST_F(Picture, PicturesByTurnsEachAsAlone) {
  const layout l{cols, 0, 'l', false, false};
  // The page is named by its text, escaped, its line end a space; the
  // picture drawn between has no text, and the name of the tool.
  picture_text(reinterpret_cast<const unsigned char*>("a<b\nc&"), 6);
  ASSERT_EQ(mkpicture(picture::html, 3, 2, 1, paint{}, nullptr, l), nullptr);
  static const unsigned char a0[] = {0xa0}, a1[] = {0xe0};
  draw_block(a0, 1, 3, 1, false);
  EXPECT_EQ(taken(),
            std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                        "<title>a&lt;b c&amp;</title>\n<style>html,body{margin:0;padding:0}"
                        "svg{display:block}</style></head>\n<body>\n") +
                svg_head +
                "width=\"3\" height=\"2\" viewBox=\"0 0 3 2\" "
                "shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"a&lt;b c&amp;\">\n"
                "<title>a&lt;b c&amp;</title>\n"
                "<path fill=\"#000000\" d=\"M0 0h1v1h-1zM2 0h1v1h-1z\"/>\n");

  auto other = std::make_unique<picture_state>();
  std::swap(*state_of<picture_state>, *other);
  block_form first = draw_block;
  paint red;
  red.kind = paint_kind::one;
  red.stops[0] = {0xff, 0, 0};
  red.nstops = 1;
  const rgb blue{0, 0, 0xff};
  ASSERT_EQ(mkpicture(picture::svg, 2, 3, 2, red, &blue, l), nullptr);
  // Two rows of a block, a column a byte: rows 11 and 01, and the line
  // end's clear row, which draws nothing.
  static const unsigned char b[] = {0xc0, 0x40};
  draw_block(b, 1, 2, 2, true);
  EXPECT_TRUE(end_picture());
  EXPECT_EQ(taken(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + svg_head +
                         "width=\"4\" height=\"6\" viewBox=\"0 0 2 3\" "
                         "shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"sobrel\">\n"
                         "<title>sobrel</title>\n"
                         "<rect width=\"2\" height=\"3\" fill=\"#0000ff\"/>\n"
                         "<path fill=\"#ff0000\" d=\"M0 0h2v1h-2z\"/>\n"
                         "<path fill=\"#ff0000\" d=\"M1 1h1v1h-1z\"/>\n"
                         "</svg>\n");
  free_picture(*state_of<picture_state>);
  std::swap(*state_of<picture_state>, *other);
  draw_block = first;

  draw_block(a1, 1, 3, 1, false);
  EXPECT_TRUE(end_picture());
  EXPECT_EQ(taken(), "<path fill=\"#000000\" d=\"M0 1h3v1h-3z\"/>\n</svg>\n</body></html>\n");
}

// An ended picture holds no row, and a freed state none either, with
// nothing of the picture left in it.
TEST_F(Picture, FreedStateStartsAnew) {
  const layout l{cols, 0, 'l', false, false};
  auto& s = *state_of<picture_state>;
  ASSERT_EQ(mkpicture(picture::svg, 4, 1, 1, paint{}, nullptr, l), nullptr);
  EXPECT_NE(s.dots, nullptr);
  EXPECT_TRUE(end_picture());
  EXPECT_EQ(s.dots, nullptr);
  free_picture(s);

  // A picture that does not end, as when its engine is freed in the middle.
  ASSERT_EQ(mkpicture(picture::html, 5, 2, 3, paint{}, nullptr, l), nullptr);
  free_picture(s);
  EXPECT_EQ(s.dots, nullptr);
  EXPECT_EQ(s.pixels, nullptr);
  EXPECT_EQ(s.wide, 0);
  EXPECT_EQ(s.high, 0);
  EXPECT_EQ(s.done, 0);
  EXPECT_FALSE(s.failed);
  EXPECT_STREQ(s.picture_why, "");
  taken();
}

}  // namespace
