// layout_fuzz.cc: sobrel-utf8's layouts from code page 932 text to banner lines, against a model.
//
// An input is: one byte whose value modulo 41 is the block's columns (0
// to 40) and whose value 41 or more asks for the most a block holds
// instead; one byte whose low two bits place the block (left, centre,
// right), whose bit 2 keeps the line breaks, whose bit 3 breaks the block
// as Japanese text breaks, and whose bits 4 to 7 choose the display text;
// one byte, the span in columns times two; then the text in code page
// 932, as the UTF-8 reader gives it to the composer, its LFs line ends.
//
// The run goes through the composer's scan loop (mklayout, walk, finish,
// flush) into the output device in memory. The model's blocks, their
// breaks, places and dots are written here from the rules of the layouts;
// the classes of the characters are the tool's table of them (kclass,
// which the unit tests check against the rules' own lists), and the
// glyphs come from its font service as in the other targets. Checked: the
// output byte for byte, and that a block wider than the width is said.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/kinsoku.h"
#include "fuzz/device.h"
#include "fuzz/model.h"
#include "output/out.h"
#include "text/split.h"
#include "utf8/tables.h"

namespace {

using namespace sobrel;
using fuzz_model::block;
using fuzz_model::cell;

[[noreturn]] void die(const char* what, long at) {
  std::fprintf(stderr, "layout_fuzz: %s (at %ld)\n", what, at);
  std::abort();
}

// The display texts: a set dot and as many spaces as it takes columns.
struct dot {
  const char* set;
  int clear;
};
constexpr dot dots[] = {{"#", 1},
                        {"##", 2},
                        {"\xef\xbe\x9b", 1},
                        {"\xe2\x96\x88\xe2\x96\x88", 2},
                        {"0123456789abcdef", 1},
                        {"ab", 5},
                        {"\xf0\x9f\x98\x80", 2},
                        {"%", 3}};

// Whether the model lets a block break between characters of classes a
// and b: b may begin a line, a may end one, and they are not both part of
// a word.
bool may_break(unsigned char a, unsigned char b) {
  if (b & may_not_start) return false;
  if (a & may_not_end) return false;
  return !((a & letter) && (b & letter));
}

int width(const cell& c) { return c.c0 == 0 ? 1 : 2; }
unsigned char class_of(const cell& c) { return kclass[c.c0 << 8 | c.c1]; }

struct laid {
  block b;
  bool ends_line;
  bool rows = true;  // false: the line end alone of spaces dropped at a break
};

bool is_space(const cell& c) { return c.c0 == 0 && c.c1 == ' '; }

// The model of the layout: each block held until the next character does
// not fit beside it, a line end ends it (when lines are kept), or the
// text ends. Where a character does not fit, the block keeps the most
// characters it can so that the rest, with that character, fit the next
// block and the break between them is allowed; without such a place, or
// without kinsoku, all of them. With kinsoku the spaces at a break are
// not drawn: those just after the break end the block, the block is
// drawn without the spaces at its end (not at all when it is only
// spaces), and a space that would begin the next block is dropped; where
// only such spaces are left at a line end, the line end alone is written.
std::vector<laid> model_blocks(const std::vector<cell>& text, const std::vector<bool>& line_end,
                               int cols, bool kinsoku, bool lines, bool& wide) {
  std::vector<laid> out;
  std::vector<cell> b;
  int used = 0;
  bool broken = false;  // the pending block begins where one broke at the width
  // Writes the first drawn characters of the block as a block and takes
  // the first k from it.
  auto emit = [&](std::size_t k, std::size_t drawn, bool ends) {
    block x{{b.begin(), b.begin() + static_cast<long>(drawn)}, 0, false};
    for (const cell& c : x.cells) x.cols += width(c);
    out.push_back({x, ends});
    for (std::size_t i = 0; i < k; i++) used -= width(b[i]);
    b.erase(b.begin(), b.begin() + static_cast<long>(k));
  };
  auto line_end_alone = [&]() { out.push_back({block{{}, 0, false}, true, false}); };
  for (std::size_t i = 0; i < text.size(); i++) {
    if (line_end[i]) {
      if (lines) {
        if (broken && b.empty())
          line_end_alone();
        else
          emit(b.size(), b.size(), true);
        broken = false;
      }
      continue;
    }
    const cell& c = text[i];
    if (used + width(c) > cols && !b.empty()) {
      std::size_t k = b.size(), drawn;
      if (kinsoku) {
        int after = width(c);
        for (std::size_t j = b.size(); j >= 1 && after <= cols; j--) {
          unsigned char next = j == b.size() ? class_of(c) : class_of(b[j]);
          if (may_break(class_of(b[j - 1]), next)) {
            k = j;
            break;
          }
          after += width(b[j - 1]);
        }
        while (k < b.size() && is_space(b[k])) k++;
        for (drawn = k; drawn > 0 && is_space(b[drawn - 1]);) drawn--;
        broken = true;
      } else {
        drawn = k;
      }
      if (drawn > 0) {
        emit(k, drawn, false);
      } else {
        for (std::size_t j = 0; j < k; j++) used -= width(b[j]);
        b.erase(b.begin(), b.begin() + static_cast<long>(k));
      }
    }
    if (broken && b.empty() && is_space(c)) continue;
    if (width(c) > cols) wide = true;
    b.push_back(c);
    used += width(c);
  }
  if (!b.empty())
    emit(b.size(), b.size(), true);
  else if (broken)
    line_end_alone();
  return out;
}

std::string model(const std::vector<laid>& bs, const dot& d, int span, char align) {
  std::string unset(d.clear, ' ');
  std::string s;
  for (const laid& l : bs) {
    if (!l.rows) {
      s += '\n';
      continue;
    }
    const fuzz_model::glyph_rows g = fuzz_model::rows_of(l.b);
    int used = l.b.cols * 8 * d.clear, pad = 0;
    if (l.b.cols > 0 && align != 'l' && span > used)
      pad = align == 'r' ? span - used : (span - used) / 2;
    for (int r = 0; r < 16; r++) {
      s += std::string(pad, ' ');
      s += fuzz_model::dots(l.b, g, r, d.set, unset);
      s += '\n';
    }
    if (l.ends_line) s += '\n';
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static bool classes = (mkkinsoku(cp932_of), true);
  (void)classes;
  int cols = data[0] < 41 ? data[0] : cols_max;
  char align = "lcrl"[data[1] & 3];
  bool lines = data[1] & 4, kinsoku = data[1] & 8;
  const dot& d = dots[data[1] >> 4 & 7];
  int span = data[2] * 2;
  const unsigned char* text = data + 3;
  std::size_t n = size - 3;

  fuzz_device::start(-1);
  lead = 0;
  mklayout(d.set, static_cast<int>(std::string(d.set).size()), d.clear,
           {cols, span, align, kinsoku, lines});
  empty();
  walk(text, static_cast<long>(n));
  finish();
  flush();

  // The text as the scan splits it: a lead byte and the byte after it,
  // whatever it is, or a single byte; an LF alone is a line end.
  std::vector<cell> cells;
  std::vector<bool> ends;
  for (std::size_t i = 0; i < n; i++) {
    unsigned char b = text[i];
    if ((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) {
      cells.push_back({b, i + 1 < n ? text[++i] : static_cast<unsigned char>(0)});
      ends.push_back(false);
    } else {
      cells.push_back({0, b});
      ends.push_back(b == '\n');
    }
  }
  bool wide = false;
  std::vector<laid> bs = model_blocks(cells, ends, cols, kinsoku, lines, wide);
  std::string want = model(bs, d, span, align);
  if (state_of<out_state>->werr != 0) die("a write failed", 0);
  if (fuzz_device::got != want) die("output differs from the model", fuzz_device::difference(want));
  if (wide && !too_wide) die("a glyph wider than the width not said", 0);
  return 0;
}
