// colour_test.cc: the colours of the dots: their names, gradients and rainbows, their shades,
// their terminal codes, and rows of cells in colour.
#include "banner/colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/dense.h"
#include "banner/drawn.h"

using namespace sobrel;
using test_glyphs::drawn;
using test_glyphs::lines_of;
using test_glyphs::one_line;

// A name is the terminal's colour in text (xterm's palette) and its CSS
// color in a picture (CSS Color: red #ff0000, white #ffffff, green
// #008000); a bright- name, which CSS lacks, is the terminal's in both; a
// CSS name alone is its CSS color in both.
TEST(Colour, Names) {
  struct {
    const char* arg;
    bool ok;
    rgb c;
    int named;
    rgb pic;
  } cases[] = {
      {"black", true, {0, 0, 0}, 0, {0, 0, 0}},
      {"red", true, {0xcd, 0, 0}, 1, {0xff, 0, 0}},
      {"green", true, {0, 0xcd, 0}, 2, {0, 0x80, 0}},
      {"white", true, {0xe5, 0xe5, 0xe5}, 7, {0xff, 0xff, 0xff}},
      {"bright-black", true, {0x7f, 0x7f, 0x7f}, 8, {0x7f, 0x7f, 0x7f}},
      {"bright-blue", true, {0x5c, 0x5c, 0xff}, 12, {0x5c, 0x5c, 0xff}},
      {"bright-white", true, {0xff, 0xff, 0xff}, 15, {0xff, 0xff, 0xff}},
      {"orange", true, {0xff, 0xa5, 0}, -1, {0xff, 0xa5, 0}},
      {"gray", true, {0x80, 0x80, 0x80}, -1, {0x80, 0x80, 0x80}},
      {"aliceblue", true, {0xf0, 0xf8, 0xff}, -1, {0xf0, 0xf8, 0xff}},
      {"yellowgreen", true, {0x9a, 0xcd, 0x32}, -1, {0x9a, 0xcd, 0x32}},
      {"#0a1B2c", true, {0x0a, 0x1b, 0x2c}, -1, {0x0a, 0x1b, 0x2c}},
      {"#fff", false, {}, 0, {}},
      {"#12345g", false, {}, 0, {}},
      {"Red", false, {}, 0, {}},
      {"bright-", false, {}, 0, {}},
      {"brightred", false, {}, 0, {}},
      {"bright-orange", false, {}, 0, {}},
      {"transparent", false, {}, 0, {}},
      {"orang", false, {}, 0, {}},
      {"", false, {}, 0, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.arg);
    rgb got{}, pic{};
    int named = 99;
    ASSERT_EQ(colour_of(c.arg, got, named, &pic), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(named, c.named);
    EXPECT_EQ(got.r, c.c.r);
    EXPECT_EQ(got.g, c.c.g);
    EXPECT_EQ(got.b, c.c.b);
    EXPECT_EQ(pic.r, c.pic.r);
    EXPECT_EQ(pic.g, c.pic.g);
    EXPECT_EQ(pic.b, c.pic.b);
  }
  paint p;
  EXPECT_TRUE(gradient_of("red,#00ff00,blue", p));
  EXPECT_EQ(p.nstops, 3);
  EXPECT_FALSE(gradient_of("red", p));
  EXPECT_FALSE(gradient_of("red,", p));
  EXPECT_FALSE(gradient_of("red,,blue", p));
}

// The codes of ECMA-48's SGR: 30-37 and 90-97 for the sixteen, 38;2;R;G;B
// for 24 bits, 38;5;N for 256, where N is 16 + 36r + 6g + b on the cube's
// levels 0, 95, 135, 175, 215, 255, or 232 + k for the gray 8 + 10k.
TEST(Colour, Codes) {
  struct {
    const char* name;
    paint_kind kind;
    rgb c;
    int named;
    bool truecolor;
    const char* code;
  } cases[] = {
      {"red by name", paint_kind::one, {0xcd, 0, 0}, 1, true, "\x1b[31m"},
      {"white by name, 256", paint_kind::one, {0xe5, 0xe5, 0xe5}, 7, false, "\x1b[37m"},
      {"bright-blue", paint_kind::one, {0x5c, 0x5c, 0xff}, 12, false, "\x1b[94m"},
      {"#ff8000, 24 bits", paint_kind::one, {255, 128, 0}, -1, true, "\x1b[38;2;255;128;0m"},
      {"#ff0000, the cube's red", paint_kind::one, {255, 0, 0}, -1, false, "\x1b[38;5;196m"},
      {"#000000, the cube's black", paint_kind::one, {0, 0, 0}, -1, false, "\x1b[38;5;16m"},
      {"#ffffff", paint_kind::one, {255, 255, 255}, -1, false, "\x1b[38;5;231m"},
      {"#5f87af, on the cube", paint_kind::one, {0x5f, 0x87, 0xaf}, -1, false, "\x1b[38;5;67m"},
      {"#808080, the gray 128", paint_kind::one, {128, 128, 128}, -1, false, "\x1b[38;5;244m"},
      {"#121212, the gray 18", paint_kind::one, {18, 18, 18}, -1, false, "\x1b[38;5;233m"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    paint p;
    p.kind = c.kind;
    p.stops[0] = c.c;
    p.nstops = 1;
    p.named = c.named;
    char s[20];
    int n = sgr(p, 0, c.truecolor, s);
    EXPECT_EQ(std::string(s, n), c.code);
  }
}

// A gradient's first and last shades are its end stops, and the middle
// one of two stops lies halfway; across a block the first dot column
// takes the first shade and the last the last; a rainbow starts at red
// and comes round again after its hues.
TEST(Colour, Shades) {
  paint p;
  ASSERT_TRUE(gradient_of("#000000,#ff0000,#0000ff", p));
  p.kind = paint_kind::across;
  auto eq = [](rgb a, rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(eq(shade_rgb(p, 0), {0, 0, 0}));
  EXPECT_TRUE(eq(shade_rgb(p, gradient_levels - 1), {0, 0, 255}));
  // Level 239 / 2 of 239 lies at the middle stop, less half a step.
  rgb mid = shade_rgb(p, (gradient_levels - 1) / 2);
  EXPECT_NEAR(mid.r, 255, 3);
  EXPECT_EQ(mid.b, 0);
  EXPECT_EQ(shade_at(p, 0, 5, 80, 16), 0);
  EXPECT_EQ(shade_at(p, 79, 5, 80, 16), gradient_levels - 1);
  p.kind = paint_kind::down;
  EXPECT_EQ(shade_at(p, 79, 0, 80, 16), 0);
  EXPECT_EQ(shade_at(p, 0, 15, 80, 16), gradient_levels - 1);
  paint r;
  r.kind = paint_kind::rainbow;
  EXPECT_TRUE(eq(shade_rgb(r, 0), {255, 0, 0}));
  EXPECT_TRUE(eq(shade_rgb(r, rainbow_hues / 3), {0, 255, 0}));
  EXPECT_TRUE(eq(shade_rgb(r, 2 * rainbow_hues / 3), {0, 0, 255}));
  EXPECT_EQ(shade_at(r, rainbow_hues - 1, 1, 80, 16), 0);
}

// In colour a row sets its colour before its first set cell, again only
// where the code changes, and resets it at its end; a row without a set
// cell has no code at all. 'l' (0x6c) in half blocks, red by name.
TEST(Colour, Rows) {
  paint p;
  p.kind = paint_kind::one;
  p.named = 1;
  p.stops[0] = {0xcd, 0, 0};
  p.nstops = 1;
  std::vector<std::string> ls = lines_of(drawn("l", pixels::half, false, p, one_line));
  ASSERT_EQ(ls.size(), 9u);
  for (std::size_t i = 0; i + 1 < ls.size(); i++) {
    SCOPED_TRACE(i);
    const std::string& l = ls[i];
    bool any = l.find("\xe2\x96") != std::string::npos;
    if (!any) {
      EXPECT_EQ(l.find('\x1b'), std::string::npos);
      continue;
    }
    std::size_t first = l.find("\x1b[31m");
    EXPECT_LT(first, l.find("\xe2\x96"));
    EXPECT_EQ(l.find("\x1b[31m", first + 1), std::string::npos);
    EXPECT_EQ(l.substr(l.size() - 4), "\x1b[0m");
  }
  // A gradient across ■, whose middle rows set dots 1 to 14 of 16: dot x
  // takes level (239x + 7) / 15 of 239, and red falls from 255 as blue
  // rises, in proportion: dot 1 is level 16, (238, 0, 17); dot 14 level
  // 223, (17, 0, 238). Every dot changes the code.
  paint g;
  ASSERT_TRUE(gradient_of("#ff0000,#0000ff", g));
  g.kind = paint_kind::across;
  std::string out = drawn("\x81\xa1", pixels::dot, false, g, one_line, true);
  std::string row = lines_of(out)[8];
  EXPECT_EQ(row.rfind(" \x1b[38;2;238;0;17m#\x1b[38;2;221;0;34m#", 0), 0u) << row;
  EXPECT_EQ(row.substr(row.size() - 22), "\x1b[38;2;17;0;238m# \x1b[0m") << row;
}
