// options_test.cc: sobrel-utf8's table of options: the parse, the help and the names of values that
// come from it.
#include "sobrel-utf8/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sobrel-utf8/parsed.h"

using namespace sobrel;

namespace {

// The lines of the help.
std::vector<std::string> help_lines() {
  std::vector<std::string> lines;
  std::string h = help();
  for (std::size_t at = 0, end; (end = h.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(h.substr(at, end - at));
  return lines;
}

// Every option of the table has its line in the help, in the table's
// order: "  -x, --name=VALUE", or six spaces in place of "  -x, ", then
// its first line of help at column 21, or two spaces on when the option
// reaches that column; the other lines of its help under the first.
TEST(Options, HelpHasEveryRowInOrder) {
  std::vector<std::string> lines = help_lines();
  std::size_t at = 0;
  for (const option_row& r : option_table()) {
    SCOPED_TRACE(r.name);
    std::string left = r.letter != 0 ? std::string("  -") + r.letter + ", " : "      ";
    left += std::string("--") + r.name + (r.value != nullptr ? std::string("=") + r.value : "");
    while (at < lines.size() && lines[at].compare(0, left.size(), left) != 0) at++;
    ASSERT_LT(at, lines.size()) << "no line for " << left;
    std::string first(r.help, std::strcspn(r.help, "\n"));
    std::size_t gap = first.empty() ? 0 : left.size() < 21 ? 21 - left.size() : 2;
    EXPECT_EQ(lines[at], left + std::string(gap, ' ') + first);
    for (const char* h = std::strchr(r.help, '\n'); h != nullptr; h = std::strchr(h + 1, '\n')) {
      std::string next(h + 1, std::strcspn(h + 1, "\n"));
      EXPECT_EQ(lines[++at], std::string(21, ' ') + next);
    }
    at++;
  }
}

// Three rows as a reader of the help sees them: beside the option, two
// spaces past one that reaches the help's column, and none past one
// without help of its own.
TEST(Options, HelpLines) {
  std::string h = help();
  EXPECT_NE(h.find("\n  -t, --termwidth    the width of the terminal (else $COLUMNS, else 80)\n"),
            std::string::npos);
  EXPECT_NE(
      h.find("\n  -w, --width=COLUMNS  rows of at most COLUMNS columns: a block holds as\n"
             "                     many glyphs as fit, and breaks as Japanese text breaks;\n"),
      std::string::npos);
  EXPECT_NE(h.find("\n      --gradient-dir=across|down\n"), std::string::npos);
  EXPECT_EQ(h.compare(0, 17, "Print UTF-8 text "), 0);
  EXPECT_EQ(h.back(), '\n');
}

// The long names and the letters each name one row.
TEST(Options, NamesAndLettersAreEachOnce) {
  auto t = option_table();
  for (std::size_t i = 0; i < t.size(); i++)
    for (std::size_t j = i + 1; j < t.size(); j++) {
      EXPECT_STRNE(t[i].name, t[j].name);
      if (t[i].letter != 0) {
        EXPECT_NE(t[i].letter, t[j].letter) << t[i].name << " " << t[j].name;
      }
    }
}

// An option of the table by its letter is the option by its long name;
// a letter of no row is unknown, the capitals that are no option's too.
TEST(Options, LettersAndLongNames) {
  const struct {
    std::vector<std::string> by_letter, by_name;
  } same[] = {
      {{"-w", "40"}, {"--width=40"}},
      {{"-t"}, {"--termwidth"}},
      {{"-n"}, {"--line-breaks"}},
      {{"-c"}, {"--center"}},
      {{"-r"}, {"--right"}},
      {{"-l"}, {"--left"}},
      {{"-p", "quad"}, {"--pixels=quad"}},
      {{"-E", "html"}, {"--export", "html"}},
  };
  for (const auto& c : same) {
    parsed a(c.by_letter), b(c.by_name);
    SCOPED_TRACE(c.by_name[0]);
    EXPECT_EQ(a.why, "");
    EXPECT_EQ(b.why, "");
    EXPECT_EQ(a.o.width, b.o.width);
    EXPECT_EQ(a.o.termwidth, b.o.termwidth);
    EXPECT_EQ(a.o.lines, b.o.lines);
    EXPECT_EQ(a.o.align, b.o.align);
    EXPECT_EQ(a.o.px, b.o.px);
    EXPECT_EQ(a.o.fmt, b.o.fmt);
    EXPECT_EQ(a.o.forms, b.o.forms);
  }
  EXPECT_STREQ(parsed({"-i", "##"}).o.chr, "##");
  EXPECT_STREQ(parsed({"-f", "unifont"}).o.fonts, "unifont");
  EXPECT_TRUE(parsed({"-h"}).o.help);
  const struct {
    std::vector<std::string> args;
    const char* why;
  } refused[] = {
      {{"-S", "3"}, "unknown option: -S"},
      {{"-L"}, "unknown option: -L"},
      {{"-N"}, "unknown option: -N"},
      {{"-V"}, "unknown option: -V"},
      {{"-x"}, "unknown option: -x"},
      {{"-w"}, "option needs a value: -w"},
      {{"--size"}, "option needs a value: --size"},
      {{"--rainbow=1"}, "option takes no value: --rainbow=1"},
      {{"--version=2"}, "option takes no value: --version=2"},
  };
  for (const auto& c : refused) EXPECT_EQ(parsed(c.args).why, c.why) << c.args[0];
}

// Every format and form of -p by the name of its row, and a refusal that
// names the forms as the table has them.
TEST(Options, ValuesByName) {
  for (std::size_t i = 0; i < std::size(formats); i++) {
    const format_row& f = formats[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(static_cast<std::size_t>(f.fmt), i);  // format_of finds a row by its place
    EXPECT_EQ(&format_of(f.fmt), &f);
    EXPECT_EQ(f.pictured, f.fmt != format::text);
    parsed a({"-E", f.name});
    EXPECT_EQ(a.why, "");
    EXPECT_EQ(a.o.fmt, f.fmt);
    EXPECT_TRUE(a.o.forms);
  }
  EXPECT_EQ(format_of(format::svg).pic, picture::svg);
  EXPECT_EQ(format_of(format::png).pic, picture::png);
  EXPECT_EQ(format_of(format::html).pic, picture::html);
  EXPECT_TRUE(parsed({"-E", "list"}).o.list);
  for (const pixel_row& r : pixel_forms) {
    parsed a({"--pixels", r.name});
    EXPECT_EQ(a.why, "") << r.name;
    EXPECT_EQ(a.o.px, r.px) << r.name;
  }
  const struct {
    std::vector<std::string> args;
    const char* why;
  } refused[] = {
      {{"-E", "jpeg"}, "invalid format: 'jpeg': -E list names them"},
      {{"-E", "Text"}, "invalid format: 'Text': -E list names them"},
      {{"-p", "dots"}, "invalid pixels: 'dots': dot, half, quad or braille"},
      {{"--ambiguous=both"}, "invalid ambiguous width: 'both': narrow or wide"},
      {{"--gradient-dir=up"}, "invalid gradient direction: 'up': across or down"},
  };
  for (const auto& c : refused) EXPECT_EQ(parsed(c.args).why, c.why) << c.args[1];
}

// A long option may be given by the beginning of its name, as GNU tools
// take it: one that begins several names is refused as ambiguous, naming
// them in the table's order, unless it is one of them whole (--gradient,
// which --gradient-dir begins with); one that names a single option that
// takes no value, with a value, is refused as that option would be.
TEST(Options, LongOptionsByTheirBeginning) {
  parsed wid({"--wid=40"}), grad({"--gradient=red,blue"}), no({"--no"});
  EXPECT_EQ(wid.why, "");
  EXPECT_EQ(wid.o.width, 40);
  EXPECT_EQ(grad.why, "");
  EXPECT_EQ(grad.o.colour.kind, paint_kind::across);
  EXPECT_EQ(no.why, "");
  EXPECT_FALSE(no.o.fallback);
  const struct {
    std::vector<std::string> args;
    const char* why;
  } refused[] = {
      {{"--gr"}, "ambiguous option: --gr: --gradient or --gradient-dir"},
      {{"--grad=red,blue"}, "ambiguous option: --grad=red,blue: --gradient or --gradient-dir"},
      {{"--c"}, "ambiguous option: --c: --char, --center or --color"},
      {{"--l"}, "ambiguous option: --l: --line-breaks, --left or --list-fonts"},
      {{"--s", "3"}, "ambiguous option: --s: --spacing, --scale or --size"},
      {{"--r"}, "ambiguous option: --r: --right or --rainbow"},
      {{"--hel=x"}, "option takes no value: --hel=x"},
      {{"--wid"}, "option needs a value: --wid"},
      {{"--widths=3"}, "unknown option: --widths=3"},
      {{"--=x"}, "unknown option: --=x"},
  };
  for (const auto& c : refused) EXPECT_EQ(parsed(c.args).why, c.why) << c.args[0];
}

}  // namespace
