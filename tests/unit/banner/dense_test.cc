// dense_test.cc: sobrel-utf8's dense dots (half blocks, quadrants, braille) and their
// widths.
#include "banner/dense.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/colour.h"
#include "banner/drawn.h"
#include "banner/forms.h"
#include "banner/glyphs.h"
#include "glyph/glyph.h"
#include "text/split.h"
#include "utf8/codec.h"
#include "utf8/tables.h"

using namespace sobrel;
using test_glyphs::drawn;
using test_glyphs::lines_of;
using test_glyphs::one_line;

namespace {

std::string utf8(char32_t cp) {
  unsigned char s[4];
  int n = encode_utf8(cp, s);
  return std::string(reinterpret_cast<char*>(s), n);
}

// The dots of a cell as the test reads them: (dx, dy) of each set dot.
using dots = std::vector<std::pair<int, int>>;

int pattern(pixels f, const dots& d) {
  int p = 0;
  for (auto [dx, dy] : d) p |= 1 << (dy * cell_w[static_cast<int>(f)] + dx);
  return p;
}

// The characters of the cells, from the Unicode charts: Block Elements
// names each half block and quadrant by the parts it fills, and a braille
// pattern U+2800 + the sum of 2^(k-1) over its raised dots k, which run
// 1, 2, 3 down the left column, 4, 5, 6 down the right, and 7 and 8 at
// the bottom, left and right.
struct cell_case {
  const char* name;
  pixels f;
  dots d;
  char32_t cp;
};
const std::vector<cell_case> cell_cases = {
    {"half: none", pixels::half, {}, ' '},
    {"half: UPPER HALF BLOCK", pixels::half, {{0, 0}}, 0x2580},
    {"half: LOWER HALF BLOCK", pixels::half, {{0, 1}}, 0x2584},
    {"half: FULL BLOCK", pixels::half, {{0, 0}, {0, 1}}, 0x2588},
    {"quad: none", pixels::quad, {}, ' '},
    {"QUADRANT UPPER LEFT", pixels::quad, {{0, 0}}, 0x2598},
    {"QUADRANT UPPER RIGHT", pixels::quad, {{1, 0}}, 0x259d},
    {"QUADRANT LOWER LEFT", pixels::quad, {{0, 1}}, 0x2596},
    {"QUADRANT LOWER RIGHT", pixels::quad, {{1, 1}}, 0x2597},
    {"UPPER HALF BLOCK", pixels::quad, {{0, 0}, {1, 0}}, 0x2580},
    {"LOWER HALF BLOCK", pixels::quad, {{0, 1}, {1, 1}}, 0x2584},
    {"LEFT HALF BLOCK", pixels::quad, {{0, 0}, {0, 1}}, 0x258c},
    {"RIGHT HALF BLOCK", pixels::quad, {{1, 0}, {1, 1}}, 0x2590},
    {"QUADRANT UPPER LEFT AND LOWER RIGHT", pixels::quad, {{0, 0}, {1, 1}}, 0x259a},
    {"QUADRANT UPPER RIGHT AND LOWER LEFT", pixels::quad, {{1, 0}, {0, 1}}, 0x259e},
    {"QUADRANT UPPER LEFT AND UPPER RIGHT AND LOWER LEFT",
     pixels::quad,
     {{0, 0}, {1, 0}, {0, 1}},
     0x259b},
    {"QUADRANT UPPER LEFT AND UPPER RIGHT AND LOWER RIGHT",
     pixels::quad,
     {{0, 0}, {1, 0}, {1, 1}},
     0x259c},
    {"QUADRANT UPPER LEFT AND LOWER LEFT AND LOWER RIGHT",
     pixels::quad,
     {{0, 0}, {0, 1}, {1, 1}},
     0x2599},
    {"QUADRANT UPPER RIGHT AND LOWER LEFT AND LOWER RIGHT",
     pixels::quad,
     {{1, 0}, {0, 1}, {1, 1}},
     0x259f},
    {"quad: FULL BLOCK", pixels::quad, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0x2588},
    {"braille: none is a space", pixels::braille, {}, ' '},
    {"BRAILLE PATTERN DOTS-1", pixels::braille, {{0, 0}}, 0x2801},
    {"DOTS-2", pixels::braille, {{0, 1}}, 0x2802},
    {"DOTS-3", pixels::braille, {{0, 2}}, 0x2804},
    {"DOTS-4", pixels::braille, {{1, 0}}, 0x2808},
    {"DOTS-5", pixels::braille, {{1, 1}}, 0x2810},
    {"DOTS-6", pixels::braille, {{1, 2}}, 0x2820},
    {"DOTS-7", pixels::braille, {{0, 3}}, 0x2840},
    {"DOTS-8", pixels::braille, {{1, 3}}, 0x2880},
    {"DOTS-14, the top row", pixels::braille, {{0, 0}, {1, 0}}, 0x2809},
    {"DOTS-78, the bottom row", pixels::braille, {{0, 3}, {1, 3}}, 0x28c0},
    {"DOTS-1237, the left column", pixels::braille, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0x2847},
    {"DOTS-4568, the right column", pixels::braille, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 0x28b8},
    {"DOTS-12345678",
     pixels::braille,
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}},
     0x28ff},
};

// Each character back to its dots, from the table above, for reading
// the output back; every braille pattern from its dot numbers.
std::map<std::string, int> readback(pixels f) {
  std::map<std::string, int> m;
  if (f == pixels::braille) {
    const int dx[8] = {0, 0, 0, 1, 1, 1, 0, 1}, dy[8] = {0, 1, 2, 0, 1, 2, 3, 3};
    for (int off = 1; off < 256; off++) {
      dots d;
      for (int k = 0; k < 8; k++)
        if (off >> k & 1) d.push_back({dx[k], dy[k]});
      m[utf8(0x2800 + off)] = pattern(f, d);
    }
  } else {
    for (const cell_case& c : cell_cases)
      if (c.f == f) m[utf8(c.cp)] = pattern(f, c.d);
  }
  m[" "] = 0;
  return m;
}

// The columns of a line on a terminal that draws ambiguous characters
// wide when wide is set.
int width_of(const std::string& line, bool wide) {
  int n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  for (std::size_t i = 0; i < line.size();) {
    utf8_char u = decode_utf8(p + i, line.size() - i);
    n += wide && ambiguous(u.cp) ? 2 : columns(u.cp);
    i += u.len;
  }
  return n;
}

// The glyph of code c from the font service, as rows of 16 dots.
std::vector<std::string> glyph_rows(unsigned c) {
  code[0] = static_cast<unsigned char>(c >> 8);
  code[1] = static_cast<unsigned char>(c);
  read_ptn();
  std::vector<std::string> rows;
  for (int r = 0; r < 16; r++)
    rows.push_back(test_glyphs::text(buff[2 + 2 * r] << 8 | buff[3 + 2 * r], 16, "#", " "));
  return rows;
}

}  // namespace

TEST(Dense, CellCharacters) {
  for (const cell_case& c : cell_cases) {
    SCOPED_TRACE(c.name);
    char s[4];
    int n = cell_char(c.f, pattern(c.f, c.d), s);
    EXPECT_EQ(std::string(s, n), utf8(c.cp));
  }
}

// 漢 (0x8ABF) drawn in each form and read back into dots is its glyph
// from the font, cell by cell: the rows of cells cover the 16 dot rows,
// each cell its dots, and the cells of a row the 16 dot columns.
TEST(Dense, KanjiReadBack) {
  std::vector<std::string> full = glyph_rows(0x8abf);
  for (pixels f : {pixels::half, pixels::quad, pixels::braille}) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(static_cast<int>(f) * 2 + wide);
      int cw = cell_w[static_cast<int>(f)], ch = cell_h[static_cast<int>(f)];
      std::map<std::string, int> back = readback(f);
      std::vector<std::string> ls = lines_of(drawn("\x8a\xbf", f, wide, paint{}, one_line));
      ASSERT_EQ(ls.size(), 16u / ch + 1);
      EXPECT_EQ(ls.back(), "");  // the empty line after a block that ends a line
      std::vector<std::string> got(16, std::string(16, ' '));
      for (int y = 0; y < 16 / ch; y++) {
        const std::string& l = ls[y];
        int x = 0;
        const auto* p = reinterpret_cast<const unsigned char*>(l.data());
        for (std::size_t i = 0; i < l.size();) {
          utf8_char u = decode_utf8(p + i, l.size() - i);
          std::string cell = l.substr(i, u.len);
          i += u.len;
          ASSERT_TRUE(back.count(cell)) << "row " << y << ": " << l;
          // A cell narrower than the widest is followed by a space.
          int pad = cell_columns(f, 1, wide) - (wide && ambiguous(u.cp) ? 2 : columns(u.cp));
          ASSERT_EQ(l.substr(i, pad), std::string(pad, ' '));
          i += pad;
          for (int dy = 0; dy < ch; dy++)
            for (int dx = 0; dx < cw; dx++)
              if (back[cell] >> (dy * cw + dx) & 1) got[y * ch + dy][x * cw + dx] = '#';
          x++;
        }
        EXPECT_EQ(x, 16 / cw);
      }
      EXPECT_EQ(got, full);
    }
  }
}

// Every row of every form is as wide as the cells of its block, counted
// as a terminal counts it: ambiguous characters narrow, and wide where
// --ambiguous=wide made the cells for it; blocks placed on the right of
// a span fill it exactly. Text: 漢字 and "ab".
TEST(Dense, RowsLineUp) {
  const std::string text =
      "\x8a\xbf\x8e\x9a"
      "ab";  // 漢字ab
  for (pixels f : {pixels::dot, pixels::half, pixels::quad, pixels::braille})
    for (bool wide : {false, true}) {
      SCOPED_TRACE(static_cast<int>(f) * 2 + wide);
      int cols = cell_columns(f, 1, wide), cells = 48 / cell_w[static_cast<int>(f)];
      for (int span : {0, 200}) {
        layout l = {10, span, span > 0 ? 'r' : 'l', false, true};
        for (const std::string& line : lines_of(drawn(text, f, wide, paint{}, l))) {
          if (line.empty()) continue;
          EXPECT_EQ(width_of(line, wide), span > 0 ? span : cells * cols) << line;
        }
      }
    }
  // The half blocks are ambiguous, the quadrants partly, braille not.
  EXPECT_EQ(cell_columns(pixels::half, 1, true), 2);
  EXPECT_EQ(cell_columns(pixels::quad, 1, true), 2);
  EXPECT_EQ(cell_columns(pixels::braille, 1, true), 1);
  EXPECT_EQ(cell_columns(pixels::half, 1, false), 1);
}

namespace {

// The glyph rows of the test of every form: the first 256 glyphs count
// through every byte in every row (glyphs.h), the rest are drawn from a
// fixed sequence, dense and sparse, so that cells of every pattern fall
// at every place of a chunk of the writers.
unsigned test_row(bool wide, int j, int r) {
  if (j < 256) return test_glyphs::count(wide, j, r);
  std::uint32_t x = static_cast<std::uint32_t>(j * 16 + r) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  unsigned v = x & 0xffff;
  // A third of the glyphs sparse, a third dense, a third as drawn.
  if (j % 3 == 0) v &= x >> 16;
  if (j % 3 == 1) v |= x >> 16;
  return wide ? v : v & 0xff;
}

// The characters of form f by pattern, from the table of the Unicode
// charts above (readback), each padded with spaces to the columns of
// the form's widest cell.
std::vector<std::string> cell_texts(pixels f, bool wide) {
  std::vector<std::string> t(1 << (cell_w[static_cast<int>(f)] * cell_h[static_cast<int>(f)]));
  int cols = cell_columns(f, 1, wide);
  for (const auto& [text, pat] : readback(f)) {
    const auto* u = reinterpret_cast<const unsigned char*>(text.data());
    char32_t cp = decode_utf8(u, text.size()).cp;
    int c = wide && ambiguous(cp) ? 2 : columns(cp);
    t[pat] = text + std::string(cols - c, ' ');
  }
  return t;
}

// What n glyphs of test_row make in form f in layout l (no kinsoku, the
// text's line kept): blocks of the glyphs that fit l.cols columns, each
// row of cells placed in the span, the last block followed by an empty
// line.
std::string model(pixels f, bool wide, bool two, int n, const layout& l) {
  int cw = cell_w[static_cast<int>(f)], ch = cell_h[static_cast<int>(f)];
  std::vector<std::string> cell = cell_texts(f, wide);
  int per = two ? l.cols / 2 : l.cols;
  std::string want;
  for (int first = 0; first < n; first += per) {
    int last = std::min(first + per, n), dots = (last - first) * (two ? 16 : 8);
    int used = dots / cw * cell_columns(f, 1, wide), pad = 0;
    if (l.align != 'l' && l.span > used) pad = l.align == 'r' ? l.span - used : (l.span - used) / 2;
    auto dot = [&](int x, int y) {
      int g = first + x / (two ? 16 : 8), b = (two ? 15 : 7) - x % (two ? 16 : 8);
      return test_row(two, g, y) >> b & 1;
    };
    for (int y = 0; y < 16; y += ch) {
      want += std::string(pad, ' ');
      for (int x = 0; x < dots; x += cw) {
        int pat = 0;
        for (int dy = 0; dy < ch; dy++)
          for (int dx = 0; dx < cw; dx++)
            if (dot(x + dx, y + dy)) pat |= 1 << (dy * cw + dx);
        want += cell[pat];
      }
      want += '\n';
    }
  }
  return want + '\n';
}

// Each test runs once for each form of the writers, and is skipped where
// the processor or the build cannot run that form.
class DenseIn : public testing::TestWithParam<form> {
 protected:
  void SetUp() override {
    if (!runs(GetParam())) GTEST_SKIP() << form_name(GetParam()) << " does not run here";
    set_lines_form(GetParam());
  }
};

}  // namespace

// Every form's rows of cells are those of the cells' characters, dot for
// dot: every bitmap byte in every row and cells of every pattern, in
// blocks of ten columns and of others, full and partial, placed in a
// span, with narrow and wide ambiguous cells, of single-byte glyphs and
// two-byte ones.
TEST_P(DenseIn, EveryPatternInEveryRow) {
  const layout layouts[] = {{10, 0, 'l', false, true},
                            {16, 0, 'l', false, true},
                            {13, 200, 'r', false, true},
                            {70, 700, 'c', false, true}};
  for (pixels f : {pixels::half, pixels::quad, pixels::braille})
    for (bool wide : {false, true})
      for (bool two : {false, true})
        for (const layout& l : layouts) {
          SCOPED_TRACE(std::to_string(static_cast<int>(f)) + (wide ? " wide" : " narrow") +
                       (two ? ", two-byte glyphs, " : ", single-byte glyphs, ") +
                       std::to_string(l.cols) + " columns, span " + std::to_string(l.span));
          int n = 256 + 3 * 171;
          test_glyphs::reset();
          mklayout("#", 1, 1, l);
          mkcells(f, "#", 1, 1, wide, paint{}, false, l);
          empty();
          for (int j = 0; j < n; j++)
            test_glyphs::glyph(two, [=](int r) { return test_row(two, j, r); });
          finish();
          ASSERT_EQ(test_glyphs::output(), model(f, wide, two, n, l));
        }
}

INSTANTIATE_TEST_SUITE_P(Forms, DenseIn, testing::Values(none, sse2, avx2, avx512),
                         [](const testing::TestParamInfo<form>& i) { return form_name(i.param); });
