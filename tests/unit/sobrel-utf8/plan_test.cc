// plan_test.cc: the plan of sobrel-utf8's runs, from a table of command lines and environments.
#include "sobrel-utf8/plan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sobrel-utf8/options.h"
#include "sobrel-utf8/parsed.h"

using namespace sobrel;

namespace {

// What a plan should hold; what a case leaves out is the plan of no
// options: sobrel's blocks of ten glyphs of the built-in font, one
// column a dot of the display text, 80 columns a row, no colour.
struct want {
  source from = source::builtin;
  bool fallback = true;
  int cols = 1;
  int gcols = 8;
  bool laid = false;
  // The layout, where laid.
  int lcols = 10;
  int lspan = 80;
  char align = 'l';
  bool kinsoku = false;
  bool lines = false;
  bool capped = false;
  sink to = sink::lines;
  picture pic = picture::svg;  // where to is picture
  paint_kind colour = paint_kind::none;
  bool truecolor = false;
  int span = 80;
  int narrow = 0;
  bool fit = false;
};

struct plan_case {
  const char* what;
  std::vector<std::string> args;
  environment env;
  want w;
};

void check(const plan_case& c) {
  SCOPED_TRACE(c.what);
  parsed a(c.args);
  ASSERT_EQ(a.why, "");
  plan p;
  ASSERT_EQ(make_plan(a.o, c.env, p), nullptr);
  const want& w = c.w;
  EXPECT_EQ(p.from, w.from);
  EXPECT_EQ(p.fallback, w.fallback);
  EXPECT_EQ(p.cols, w.cols);
  EXPECT_EQ(p.gcols, w.gcols);
  EXPECT_EQ(p.laid, w.laid);
  if (p.laid && w.laid) {
    EXPECT_EQ(p.l.cols, w.lcols);
    EXPECT_EQ(p.l.span, w.lspan);
    EXPECT_EQ(p.l.align, w.align);
    EXPECT_EQ(p.l.kinsoku, w.kinsoku);
    EXPECT_EQ(p.l.lines, w.lines);
    EXPECT_EQ(p.capped, w.capped);
  }
  EXPECT_EQ(p.to, w.to);
  if (w.to == sink::picture) {
    EXPECT_EQ(p.pic, w.pic);
  }
  EXPECT_EQ(p.colour.kind, w.colour);
  EXPECT_EQ(p.truecolor, w.truecolor);
  EXPECT_EQ(p.span, w.span);
  EXPECT_EQ(p.narrow, w.narrow);
  EXPECT_EQ(p.fit, w.fit);
}

// The halfwidth katakana ro of the default display text takes one
// column, ## two; a glyph column is 8 dots, so 8 or 16 columns, and
// sobrel's block of ten glyphs 80 or 160.
TEST(Plan, SourceAndDisplayText) {
  const plan_case cases[] = {
      {"no options", {}, {}, {}},
      {"-f", {"-f", "unifont"}, {}, {.from = source::fonts}},
      {"--no-fallback", {"--no-fallback"}, {}, {.fallback = false}},
      {"-f and --no-fallback",
       {"-f", "unifont", "--no-fallback"},
       {},
       {.from = source::fonts, .fallback = false}},
      {"-i ##", {"-i", "##"}, {}, {.cols = 2, .gcols = 16, .span = 160}},
      {"CHAR after FILE", {"-", "##"}, {}, {.cols = 2, .gcols = 16, .span = 160}},
      // The black square is of ambiguous width: one column unless wide,
      // which as a form of the text asks for a layout of sobrel's ten.
      {"-i square", {"-i", "\xe2\x96\xa0"}, {}, {}},  // ■
      {"-i square --ambiguous=wide",
       {"-i", "\xe2\x96\xa0", "--ambiguous=wide"},  // ■
       {},
       {.cols = 2, .gcols = 16, .laid = true, .lspan = 160, .to = sink::layout, .span = 160}},
  };
  for (const plan_case& c : cases) check(c);
}

// A width holds as many glyph columns as fit whole; 0 sets none, and
// each line of the text is a block of at most 512 glyphs.
TEST(Plan, Layout) {
  const plan_case cases[] = {
      {"-w 40",
       {"-w", "40"},
       {},
       {.laid = true, .lcols = 5, .lspan = 40, .kinsoku = true, .to = sink::layout, .span = 40}},
      {"-w 45 -i ##: two columns of 16",
       {"-w", "45", "-i", "##"},
       {},
       {.cols = 2,
        .gcols = 16,
        .laid = true,
        .lcols = 2,
        .lspan = 45,
        .kinsoku = true,
        .to = sink::layout,
        .span = 45}},
      {"-w 4096",
       {"-w", "4096"},
       {},
       {.laid = true,
        .lcols = 512,
        .lspan = 4096,
        .kinsoku = true,
        .to = sink::layout,
        .span = 4096}},
      {"-w 0",
       {"-w", "0"},
       {},
       {.laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::layout,
        .span = 0}},
      {"-n", {"-n"}, {}, {.laid = true, .lines = true, .to = sink::layout}},
      {"-m", {"-m", "hi"}, {}, {.laid = true, .lines = true, .to = sink::layout}},
      {"-c -w 30",
       {"-c", "-w", "30"},
       {},
       {.laid = true,
        .lcols = 3,
        .lspan = 30,
        .align = 'c',
        .kinsoku = true,
        .to = sink::layout,
        .span = 30}},
      {"-r alone", {"-r"}, {}, {.laid = true, .align = 'r', .to = sink::layout}},
      // Left is where sobrel's blocks are already.
      {"-l alone", {"-l"}, {}, {}},
  };
  for (const plan_case& c : cases) check(c);
}

// A block is cut to 512 glyph columns only where the width would hold
// more: none, or more than 512 glyph columns of the cells of -p (braille
// cells of two dots, 4 columns a glyph column; 8 dots a column of a
// picture). A width of 512 glyph columns or fewer is the block's own.
TEST(Plan, BlockNarrowerThanWidth) {
  struct {
    std::vector<std::string> args;
    environment env;
    int lcols;
    bool capped;
  } cases[] = {
      {{"-w", "4095"}, {}, 511, false},
      {{"-w", "4096"}, {}, 512, false},
      {{"-w", "0"}, {}, 512, true},
      {{"-t"}, {.terminal = 4096}, 512, false},
      {{"-t"}, {.terminal = 5000}, 512, true},
      {{"-w", "4096", "-i", "##"}, {}, 256, false},
      {{"-w", "2048", "-p", "braille"}, {}, 512, false},
      {{"-w", "2051", "-p", "braille"}, {}, 512, false},
      {{"-w", "2052", "-p", "braille"}, {}, 512, true},
      {{"-w", "4096", "-p", "half"}, {}, 512, false},
      {{"-w", "4096", "-p", "quad"}, {}, 512, true},
      {{"-w", "4096", "-E", "svg"}, {}, 512, false},
      {{"-w", "0", "-E", "svg"}, {}, 512, true},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    SCOPED_TRACE(what);
    parsed a(c.args);
    ASSERT_EQ(a.why, "");
    plan p;
    ASSERT_EQ(make_plan(a.o, c.env, p), nullptr);
    EXPECT_TRUE(p.laid);
    EXPECT_EQ(p.l.cols, c.lcols);
    EXPECT_EQ(p.capped, c.capped);
  }
}

// -t takes standard output's terminal's columns, else those of the
// terminal the user sits at, else $COLUMNS when it is a whole positive
// number (at most 4096), else 80.
TEST(Plan, TerminalWidth) {
  const plan_case cases[] = {
      {"-t on a terminal of 100",
       {"-t"},
       {.terminal = 100},
       {.laid = true, .lcols = 12, .lspan = 100, .kinsoku = true, .to = sink::layout, .span = 100}},
      {"-t before $COLUMNS",
       {"-t"},
       {.columns = "60", .terminal = 30},
       {.laid = true, .lcols = 3, .lspan = 30, .kinsoku = true, .to = sink::layout, .span = 30}},
      {"-t, $COLUMNS 60",
       {"-t"},
       {.columns = "60"},
       {.laid = true, .lcols = 7, .lspan = 60, .kinsoku = true, .to = sink::layout, .span = 60}},
      {"-t, $COLUMNS not a number",
       {"-t"},
       {.columns = "60x"},
       {.laid = true, .kinsoku = true, .to = sink::layout}},
      {"-t, $COLUMNS 0",
       {"-t"},
       {.columns = "0"},
       {.laid = true, .kinsoku = true, .to = sink::layout}},
      {"-t, $COLUMNS past the most",
       {"-t"},
       {.columns = "99999"},
       {.laid = true,
        .lcols = 512,
        .lspan = 4096,
        .kinsoku = true,
        .to = sink::layout,
        .span = 4096}},
      // Standard output a pipe: the terminal the user sits at, before
      // $COLUMNS; standard output's own before it.
      {"-t, a terminal of 40 besides standard output",
       {"-t"},
       {.columns = "60", .tty = [] { return 40; }},
       {.laid = true, .lcols = 5, .lspan = 40, .kinsoku = true, .to = sink::layout, .span = 40}},
      {"-t on a terminal of 100, another of 40",
       {"-t"},
       {.terminal = 100, .tty = [] { return 40; }},
       {.laid = true, .lcols = 12, .lspan = 100, .kinsoku = true, .to = sink::layout, .span = 100}},
      {"-t, no terminal at all, $COLUMNS 60",
       {"-t"},
       {.columns = "60", .tty = [] { return 0; }},
       {.laid = true, .lcols = 7, .lspan = 60, .kinsoku = true, .to = sink::layout, .span = 60}},
      {"-w after -t",
       {"-t", "-w", "20"},
       {.terminal = 10},
       {.laid = true,
        .lcols = 2,
        .lspan = 20,
        .kinsoku = true,
        .to = sink::layout,
        .span = 20,
        .narrow = 10}},
  };
  for (const plan_case& c : cases) check(c);
}

// A terminal narrower than a row of the banner is named, unless -t fits
// the rows to it or the banner is a picture.
TEST(Plan, NarrowTerminal) {
  const plan_case cases[] = {
      {"79 columns", {}, {.terminal = 79}, {.narrow = 79}},
      {"80 columns", {}, {.terminal = 80}, {}},
      {"no limit",
       {"-w", "0"},
       {.terminal = 10},
       {.laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::layout,
        .span = 0}},
      {"-t",
       {"-t"},
       {.terminal = 10},
       {.laid = true, .lcols = 1, .lspan = 10, .kinsoku = true, .to = sink::layout, .span = 10}},
      {"a picture",
       {"-E", "svg"},
       {.terminal = 10},
       {.laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::picture,
        .pic = picture::svg,
        .span = 0,
        .fit = true}},
  };
  for (const plan_case& c : cases) check(c);
}

// A cell of half blocks is one dot across, of quadrants or braille two:
// a glyph column of 8 dots is 8 or 4 cells; half blocks are of
// ambiguous width, two columns each when wide; braille is never wide.
TEST(Plan, Cells) {
  const plan_case cases[] = {
      {"-p half", {"-p", "half"}, {}, {.laid = true, .to = sink::cells}},
      {"-p half --ambiguous=wide",
       {"-p", "half", "--ambiguous=wide"},
       {},
       {.gcols = 16, .laid = true, .lspan = 160, .to = sink::cells, .span = 160}},
      {"-p quad",
       {"-p", "quad"},
       {},
       {.gcols = 4, .laid = true, .lspan = 40, .to = sink::cells, .span = 40}},
      {"-p braille -w 40 --ambiguous=wide",
       {"-p", "braille", "-w", "40", "--ambiguous=wide"},
       {},
       {.gcols = 4,
        .laid = true,
        .lcols = 10,
        .lspan = 40,
        .kinsoku = true,
        .to = sink::cells,
        .span = 40}},
      {"-p dot", {"-p", "dot"}, {}, {.laid = true, .to = sink::layout}},
  };
  for (const plan_case& c : cases) check(c);
}

// Colour in text is asked for, and ruled out by a NO_COLOR that is set
// and not empty; 24 bits where COLORTERM is truecolor or 24bit.
TEST(Plan, Colour) {
  const plan_case cases[] = {
      {"--color",
       {"--color=red"},
       {},
       {.laid = true, .to = sink::cells, .colour = paint_kind::one}},
      {"--color, NO_COLOR", {"--color=red"}, {.no_color = "1"}, {.laid = true, .to = sink::layout}},
      {"--color, NO_COLOR empty",
       {"--color=red"},
       {.no_color = ""},
       {.laid = true, .to = sink::cells, .colour = paint_kind::one}},
      {"-p half, NO_COLOR",
       {"-p", "half", "--color=red"},
       {.no_color = "1"},
       {.laid = true, .to = sink::cells}},
      {"--rainbow, truecolor",
       {"--rainbow"},
       {.colorterm = "truecolor"},
       {.laid = true, .to = sink::cells, .colour = paint_kind::rainbow, .truecolor = true}},
      {"--gradient, 24bit",
       {"--gradient=red,blue"},
       {.colorterm = "24bit"},
       {.laid = true, .to = sink::cells, .colour = paint_kind::across, .truecolor = true}},
      {"--gradient-dir=down, 256",
       {"--gradient=red,blue", "--gradient-dir=down"},
       {.colorterm = "256"},
       {.laid = true, .to = sink::cells, .colour = paint_kind::down}},
      {"--gradient-dir before --gradient",
       {"--gradient-dir=down", "--gradient=red,blue"},
       {},
       {.laid = true, .to = sink::cells, .colour = paint_kind::down}},
  };
  for (const plan_case& c : cases) check(c);
}

// A picture is a dot a column, whatever the display text and the form
// of the dots, and keeps its colour under NO_COLOR, which is about the
// codes in text.
TEST(Plan, Pictures) {
  const plan_case cases[] = {
      // Without a width a picture lays each line of its text as one, as
      // -w 0 does, as wide as its longest line; with one, in that width.
      {"-E svg",
       {"-E", "svg"},
       {},
       {.laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::picture,
        .pic = picture::svg,
        .span = 0,
        .fit = true}},
      {"-E svg -w 100",
       {"-E", "svg", "-w", "100"},
       {},
       {.laid = true,
        .lcols = 12,
        .lspan = 100,
        .kinsoku = true,
        .lines = false,
        .to = sink::picture,
        .pic = picture::svg,
        .span = 100}},
      {"-E png, ## in red, NO_COLOR",
       {"-E", "png", "-i", "##", "--color=red"},
       {.no_color = "1"},
       {.cols = 2,
        .laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::picture,
        .pic = picture::png,
        .colour = paint_kind::one,
        .span = 0,
        .fit = true}},
      {"-E html -p half --ambiguous=wide",
       {"-E", "html", "-p", "half", "--ambiguous=wide"},
       {},
       {.laid = true,
        .lcols = 512,
        .lspan = 0,
        .lines = true,
        .capped = true,
        .to = sink::picture,
        .pic = picture::html,
        .span = 0,
        .fit = true}},
      {"-E text", {"-E", "text"}, {}, {.laid = true, .to = sink::layout}},
  };
  for (const plan_case& c : cases) check(c);
}

// A display text that would not line up the rows is refused, and the
// plan says why.
TEST(Plan, RefusedDisplayText) {
  const struct {
    const char* chr;
    const char* why;
  } cases[] = {
      {"", "the display character is empty"},
      {"xxxxxxxxxxxxxxxxx", "the display character is longer than 16 bytes"},
      {"a\tb", "the display character holds a control character"},
      {"\xc2\x85", "the display character holds a control character"},  // NEL, a C1 control
      {"\xff", "the display character is not valid UTF-8"},
      {"e\xcc\x81", "the display character holds U+0301, of no width or a format character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chr);
    parsed a({"-i", c.chr});
    ASSERT_EQ(a.why, "");
    plan p;
    const char* why = make_plan(a.o, {}, p);
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, c.why);
  }
}

// -k cuts narrow glyphs and sets one clear dot between glyphs, --spacing
// sets its own with -k or without, in either order; either takes the
// built-in font through the blocks of any width, and neither asks for a
// layout. --spacing takes 0 to 64 dots; the rest is refused.
TEST(Plan, KerningAndSpacing) {
  const struct {
    std::vector<std::string> args;
    bool fitted, kern;
    int gap;
  } cases[] = {
      {{}, false, false, 0},
      {{"-k"}, true, true, 1},
      {{"--kerning"}, true, true, 1},
      {{"--spacing=0"}, true, false, 0},
      {{"--spacing", "64"}, true, false, 64},
      {{"-k", "--spacing=0"}, true, true, 0},
      {{"--spacing=3", "-k"}, true, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
    parsed a(c.args);
    ASSERT_EQ(a.why, "");
    plan p;
    ASSERT_EQ(make_plan(a.o, environment{}, p), nullptr);
    EXPECT_EQ(p.fitted, c.fitted);
    EXPECT_EQ(p.kern, c.kern);
    EXPECT_EQ(p.gap, c.gap);
    EXPECT_FALSE(p.laid);
    EXPECT_EQ(p.to, sink::lines);
  }
  const struct {
    const char* arg;
    const char* why;
  } refused[] = {
      {"--spacing=65", "invalid spacing: '65': 0 to 64"},
      {"--spacing=-1", "invalid spacing: '-1': 0 to 64"},
      {"--spacing=1.5", "invalid spacing: '1.5': 0 to 64"},
      {"--spacing=", "invalid spacing: '': 0 to 64"},
  };
  for (const auto& c : refused) EXPECT_EQ(parsed({c.arg}).why, c.why) << c.arg;
}

}  // namespace
