// layout_test.cc: sobrel-utf8's layouts: widths, places, line breaks kept, and where
// Japanese text breaks at the width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/glyphs.h"
#include "banner/kinsoku.h"
#include "glyph/glyph.h"
#include "text/split.h"
#include "utf8/codec.h"
#include "utf8/tables.h"

using namespace sobrel;

namespace {

// The code page 932 codes of a UTF-8 text, a character each; an LF is 0x0a.
std::vector<unsigned> codes(const std::string& text) {
  std::vector<unsigned> v;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    utf8_char u = decode_utf8(p + i, text.size() - i);
    v.push_back(cp932_of(u.cp));
    i += u.len;
  }
  return v;
}

std::string bytes(const std::vector<unsigned>& cs) {
  std::string s;
  for (unsigned c : cs) {
    if (c > 0xff) s += static_cast<char>(c >> 8);
    s += static_cast<char>(c & 0xff);
  }
  return s;
}

// Row r of the glyph of code c, from the font service: its dots as set
// (# unless said) and spaces, 8 of a single byte, 16 of a pair.
std::string row_of(unsigned c, int r, const std::string& set = "#") {
  code[0] = static_cast<unsigned char>(c >> 8);
  code[1] = static_cast<unsigned char>(c);
  read_ptn();
  bool wide = c > 0xff;
  unsigned bits = wide ? buff[2 + 2 * r] << 8 | buff[3 + 2 * r] : buff[2 + r];
  return test_glyphs::text(bits, wide ? 16 : 8, set, " ");
}

// A block of the model: its characters, and whether it ends a line of the
// text or the text, and so is followed by an empty line.
struct block {
  std::string text;
  bool ends_line;
  bool rows = true;  // false: the line end alone, of a block of spaces dropped at a break
};

// The rows of the blocks, each placed in span columns as align says.
std::string model(const std::vector<block>& bs, int span, char align,
                  const std::string& set = "#") {
  std::string s;
  for (const block& b : bs) {
    if (!b.rows) {
      s += '\n';
      continue;
    }
    std::vector<unsigned> cs = codes(b.text);
    int used = 0;
    for (unsigned c : cs) used += c > 0xff ? 16 : 8;
    int pad = used == 0 || align == 'l' || span <= used ? 0
              : align == 'r'                            ? span - used
                                                        : (span - used) / 2;
    for (int r = 0; r < 16; r++) {
      s += std::string(pad, ' ');
      for (unsigned c : cs) s += row_of(c, r, set);
      s += '\n';
    }
    if (b.ends_line) s += '\n';
  }
  return s;
}

// What the tool writes for the text in the layout, dots set (# unless
// said) and clear dots one space, through the composer's scan loop.
std::string drawn(const std::string& text, const layout& l, const std::string& set = "#") {
  test_glyphs::reset();
  mkkinsoku(cp932_of);
  mklayout(set.data(), static_cast<int>(set.size()), 1, l);
  empty();
  lead = 0;
  std::string b = bytes(codes(text));
  walk(reinterpret_cast<const unsigned char*>(b.data()), static_cast<long>(b.size()));
  finish();
  return test_glyphs::output();
}

}  // namespace

// Where a block ends at the width: the characters that may not start a
// line go on with the one before them, those that may not end one go on
// to the next block, and a word is not split where a space before it
// allows a break. Blocks of 8 columns: four kanji, or eight single bytes.
TEST(Layout, JapaneseLineBreaking) {
  struct {
    const char* name;
    std::string text;
    std::vector<std::string> blocks;  // the last ends the text
  } cases[] = {
      {"plain kanji", "あいうえお", {"あいうえ", "お"}},
      {"a full stop goes with the kana before it", "あいうえ。", {"あいう", "え。"}},
      {"a closing bracket too", "「あいう」", {"「あい", "う」"}},
      {"an opening bracket goes on", "あいう「え", {"あいう", "「え"}},
      {"a small kana goes with the one before it", "あいうえっ", {"あいう", "えっ"}},
      {"a small kana that fits stays", "あいうっと", {"あいうっ", "と"}},
      {"the prolonged sound mark", "あいうえー", {"あいう", "えー"}},
      {"two that may not start", "あいう。、", {"あい", "う。、"}},
      {"the iteration mark", "あいう人々", {"あいう", "人々"}},
      {"an ellipsis", "あいうえ…", {"あいう", "え…"}},
      {"half-width", "ｱｲｳｴｵｶｷｸ｡", {"ｱｲｳｴｵｶｷ", "ｸ｡"}},
      {"a word goes on whole after a space, which goes", "ab cdefgh", {"ab", "cdefgh"}},
      {"a word longer than the block is split", "abcdefghij", {"abcdefgh", "ij"}},
      {"a digit and a letter are one word", "x 12345ab", {"x", "12345ab"}},
      {"a comma after a word", "abc defg,", {"abc", "defg,"}},
      {"nothing to break", "。。。。。", {"。。。。", "。"}},
      {"a kanji does not fit beside seven columns", "abcdefgあ", {"abcdefg", "あ"}},
      // The spaces at a break go, at the end of the one block and the
      // start of the next; a block of spaces alone is not drawn, and at
      // the end of the text only its line end is left ("").
      {"kanji and a space", "あいうえ おか", {"あいうえ", "おか"}},
      {"a space that does not fit", "abcdefgh ijk", {"abcdefgh", "ijk"}},
      {"spaces on both sides of the break", "abcdefg   hij", {"abcdefg", "hij"}},
      {"a block of spaces alone", "abcdefgh          x", {"abcdefgh", "x"}},
      {"spaces at the end of the text", "abcdefgh   ", {"abcdefgh", ""}},
      {"spaces that begin a line stay", "  abcdef", {"  abcdef"}},
      {"an ideographic space stays", "あいうえ　お", {"あいうえ", "　お"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<block> bs;
    for (std::size_t i = 0; i < c.blocks.size(); i++)
      bs.push_back({c.blocks[i], i + 1 == c.blocks.size(), !c.blocks[i].empty()});
    EXPECT_EQ(drawn(c.text, {8, 64, 'l', true, false}), model(bs, 64, 'l'));
  }
}

// Widths, places and line breaks: every block placed in the span, a line
// end of the text ending the block (an empty line an empty block), the
// width breaking plainly where no kinsoku is asked for.
TEST(Layout, WidthsPlacesAndLines) {
  struct {
    const char* name;
    std::string text;
    layout l;
    std::vector<block> blocks;
  } cases[] = {
      {"line ends kept",
       "東京\n大阪\n",
       {10, 80, 'l', false, true},
       {{"東京", true}, {"大阪", true}}},
      {"an empty line is an empty block",
       "A\n\nB",
       {10, 80, 'l', false, true},
       {{"A", true}, {"", true}, {"B", true}}},
      {"a line that fills the block",
       "あいうえお\nか",
       {10, 80, 'l', false, true},
       {{"あいうえお", true}, {"か", true}}},
      {"a line longer than the block",
       "あいうえおか\n",
       {10, 80, 'l', false, true},
       {{"あいうえお", false}, {"か", true}}},
      {"line ends ignored", "東京\n大阪", {10, 80, 'l', false, false}, {{"東京大阪", true}}},
      {"centred", "東京\nABC", {10, 80, 'c', false, true}, {{"東京", true}, {"ABC", true}}},
      {"right", "東京\nABC", {10, 81, 'r', false, true}, {{"東京", true}, {"ABC", true}}},
      {"wider than ten columns",
       "あいうえおかきくけこさしすせそたちつてとなにぬねの",
       {25, 200, 'l', false, false},
       {{"あいうえおかきくけこさし", false}, {"すせそたちつてとなにぬね", false}, {"の", true}}},
      {"a plain break at the width",
       "あいうえ。",
       {8, 64, 'l', false, false},
       {{"あいうえ", false}, {"。", true}}},
      {"a kanji wider than the width is drawn alone",
       "aあb",
       {1, 8, 'l', true, false},
       {{"a", false}, {"あ", false}, {"b", true}}},
      {"no column fits", "ab", {0, 7, 'l', true, false}, {{"a", false}, {"b", true}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawn(c.text, c.l), model(c.blocks, c.l.span, c.l.align));
  }
  EXPECT_TRUE(too_wide);
}

// The spaces before a block's rows, which every form of a layout takes:
// the rest of the span on the right, half of it in the centre (an odd rest
// leaves the extra column on the right), none at the left, none for an
// empty block and none where the block fills or overflows the span.
TEST(Layout, BlockPlaces) {
  struct {
    int used, span;
    char align;
    int pad;
  } cases[] = {
      {30, 80, 'l', 0}, {30, 80, 'r', 50}, {30, 80, 'c', 25}, {31, 80, 'c', 24}, {1, 2, 'r', 1},
      {1, 2, 'c', 0},   {0, 80, 'r', 0},   {0, 80, 'c', 0},   {80, 80, 'r', 0},  {80, 80, 'c', 0},
      {81, 80, 'r', 0}, {81, 80, 'c', 0},  {30, 0, 'r', 0},   {30, -1, 'c', 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.used << " of " << c.span << " " << c.align);
    EXPECT_EQ(block_pad(c.used, c.span, c.align), c.pad);
  }
  // A place that is none of the three is a fault, not the centre.
  EXPECT_DEATH(block_pad(30, 80, 'x'), "");
}

// More than a block's worth of columns on one line: the line breaks at
// the most a block holds, and says so.
TEST(Layout, LineLongerThanTheMost) {
  std::string text(cols_max + 3, 'x');
  std::string most(cols_max, 'x');
  EXPECT_EQ(drawn(text, {cols_max, 0, 'l', false, true}),
            model({{most, false}, {"xxx", true}}, 0, 'l'));
  EXPECT_TRUE(too_long);
  // Such a block is larger than the output buffer, so that it goes out as
  // it is written, some rows before the rest; with ﾛ, whose entries of
  // many set dots are finished after their rows, across those writes too.
  std::string kanji;
  for (int i = 0; i < cols_max / 2 + 1; i++) kanji += "\xe6\xbc\xa2";  // 漢
  std::string half(kanji, 0, kanji.size() - 3);
  EXPECT_EQ(drawn(kanji, {cols_max, 0, 'l', false, true}, "\xef\xbe\x9b"),
            model({{half, false}, {"\xe6\xbc\xa2", true}}, 0, 'l', "\xef\xbe\x9b"));
}
