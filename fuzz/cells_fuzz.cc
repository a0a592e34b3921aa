// cells_fuzz.cc: the path from a rendered glyph of any size into the blocks of the fonts of the
// system (banner/cells.h), against a model.
//
// An input is: the block's rows less one (1 to 256); its rows above the
// baseline (that byte modulo the rows and one); its width in dots less one
// (1 to 256); flags: bit 0 holds the blocks as a layout does, bit 1 ends
// one at each line end (with bit 0), bits 2 and 3 place the rows left,
// centred or right, bit 4 makes dots two bytes wide (##, two columns
// each), bit 5 breaks a held block as Japanese text breaks, bit 6 hands
// each block turned to glyph columns to a form of the layout's
// (draw_block) that writes it as the text dots, bit 7 lets a block of
// sixteen rows go to the built-in font's writers (lined: a held block
// with their layout of the same span and alignment, one of the
// composer's form when its rows are at the left, of at most ten columns);
// the span of
// the rows, four columns a unit; then glyphs, each a byte of its width in
// dots (0 to 254; 255 is a line end instead), a byte of its rows less one
// modulo 64 whose two high bits are its class (may not start a line, may
// not end one), a byte of its rows above its baseline (modulo its rows
// and one), and its bits, rows of (width + 7) / 8 bytes, taken as zeros
// where the input ends.
//
// The model lays the glyphs by the rule of the block as the tool's manual
// page states it, written here: a glyph that does not fit beside those
// laid ends the block; a block of the composer's form is written when it
// is exactly full, and one ended by a glyph, or by the end of the text, is
// followed by an empty line; a held block ended by a glyph is written as
// its rows, one ended by a line end or the text with the empty line; with
// the Japanese breaks, a held block ends after the last glyph that may end
// a line before one that may start it, where the glyphs after it fit in
// the next block with the one that did not fit, and else after all of
// them; a glyph's rows sit on the block's baseline, cut at its top and
// bottom.
// Checked: the output, byte for byte; and that a turned block has the
// columns of its width, its dots past the width clear.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "banner/cells.h"
#include "fuzz/device.h"
#include "output/out.h"

namespace {

using namespace sobrel;

struct glyph {
  bool line;
  int w, rows, base;
  unsigned char cls;
  std::vector<unsigned char> bits;
};

// The model's blocks.
struct model {
  cells_shape s;
  std::string set, out;
  int clear;
  std::vector<std::vector<bool>> dots;  // rows of the pending block
  int used = 0;
  std::vector<glyph> held;  // the glyphs of a held block, of some width

  // Writes the first n dots of the block; the rest begin the next one.
  void write(bool ends_line, int n = -1) {
    if (n < 0) n = used;
    int width = n * clear, pad = 0;
    if (n > 0 && s.align != 'l' && s.span > width)
      pad = s.align == 'r' ? s.span - width : (s.span - width) / 2;
    for (int r = 0; r < s.rows; r++) {
      out.append(pad, ' ');
      for (int x = 0; x < n; x++) out += dots[r][x] ? set : std::string(clear, ' ');
      out += '\n';
    }
    if (ends_line) out += '\n';
    for (auto& row : dots) {
      std::vector<bool> rest(row.size(), false);
      for (int x = n; x < used; x++) rest[x - n] = row[x];
      row = rest;
    }
    used -= n;
  }

  bool may_break(const glyph& a, const glyph& b) { return !(b.cls & 1) && !(a.cls & 2); }

  void lay(const glyph& g) {
    if (used + g.w > s.room && used > 0 && s.hold && s.kinsoku && !held.empty()) {
      std::size_t m = held.size(), k = m;
      int after = g.w;
      for (std::size_t i = m; i >= 1 && after <= s.room; i--) {
        if (may_break(held[i - 1], i == m ? g : held[i])) {
          k = i;
          break;
        }
        after += held[i - 1].w;
      }
      int n = used;
      if (k < m) {
        n = 0;
        for (std::size_t i = 0; i < k; i++) n += held[i].w;
      }
      write(false, n);
      held.erase(held.begin(), held.begin() + static_cast<long>(k));
    } else if (used + g.w > s.room && used > 0) {
      write(!s.hold);
      held.clear();
    }
    int stride = (g.w + 7) / 8;
    for (int r = 0; r < g.rows; r++) {
      int row = s.base - g.base + r;
      if (row < 0 || row >= s.rows) continue;
      for (int c = 0; c < g.w; c++)
        dots[row][used + c] = (g.bits[r * stride + c / 8] >> (7 - c % 8) & 1) != 0;
    }
    used += g.w;
    if (g.w > 0) held.push_back(g);
    if (!s.hold && used == s.room) write(false);
  }
};

// The form of bit 6: the turned block written as the model writes its
// text dots.
cells_shape form_shape;
std::string form_set;
int form_clear;

void as_text(const unsigned char* bits, int ncols, int dots, int height, bool ends_line) {
  if (ncols != (dots + 7) / 8 || height != form_shape.rows) {
    std::fprintf(stderr, "cells_fuzz: a block of %d dots in %d columns of %d rows\n", dots, ncols,
                 height);
    std::abort();
  }
  if (dots % 8 != 0)
    for (int r = 0; r < height; r++)
      if ((bits[(ncols - 1) * height + r] & (0xff >> dots % 8)) != 0) {
        std::fprintf(stderr, "cells_fuzz: row %d has dots past the block's %d\n", r, dots);
        std::abort();
      }
  std::string o;
  int width = dots * form_clear, pad = 0;
  const cells_shape& s = form_shape;
  if (dots > 0 && s.align != 'l' && s.span > width)
    pad = s.align == 'r' ? s.span - width : (s.span - width) / 2;
  for (int r = 0; r < height; r++) {
    o.append(pad, ' ');
    for (int x = 0; x < dots; x++)
      o += bits[x / 8 * height + r] >> (7 - x % 8) & 1 ? form_set : std::string(form_clear, ' ');
    o += '\n';
  }
  if (ends_line) o += '\n';
  for (char c : o) {
    *ready(0, 1) = c;
    ready(1, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  std::size_t at = 5;
  auto next = [&]() -> int { return at < size ? data[at++] : 0; };
  cells_shape s{};
  s.rows = data[0] + 1;
  s.base = data[1] % (s.rows + 1);
  s.room = data[2] + 1;
  s.hold = (data[3] & 1) != 0;
  s.lines = s.hold && (data[3] & 2) != 0;
  s.kinsoku = s.hold && (data[3] & 32) != 0;
  s.align = "lcrl"[data[3] >> 2 & 3];
  s.span = data[4] * 4;
  bool square = (data[3] & 16) != 0;
  std::vector<glyph> glyphs;
  while (at < size) {
    int w = next();
    if (w == 255) {
      glyphs.push_back({true, 0, 0, 0, 0, {}});
      continue;
    }
    int rows = next();
    glyph g{false, w, rows % 64 + 1, 0, static_cast<unsigned char>(rows >> 6), {}};
    g.base = next() % (g.rows + 1);
    g.bits.resize(static_cast<std::size_t>((w + 7) / 8) * g.rows);
    for (auto& b : g.bits) b = static_cast<unsigned char>(next());
    glyphs.push_back(g);
  }

  fuzz_device::start(-1);
  const char* text = square ? "##" : "#";
  s.lined = (data[3] & 128) != 0 && s.rows == 16 && (s.hold || (s.align == 'l' && s.room <= 80));
  if (s.lined && s.hold)
    mklayout(text, square ? 2 : 1, square ? 2 : 1,
             layout{s.room / 8, s.span, s.align, false, false});
  else if (s.lined)
    mklines(text, square ? 2 : 1, square ? 2 : 1);
  draw_block = (data[3] & 64) != 0 ? as_text : nullptr;
  form_shape = s;
  form_set = text;
  form_clear = square ? 2 : 1;
  if (!mkfontblocks(text, square ? 2 : 1, square ? 2 : 1, s)) return 0;
  model m{s, text, "", square ? 2 : 1, {}, 0, {}};
  m.dots.assign(s.rows, std::vector<bool>(s.room + 256, false));
  for (const auto& g : glyphs) {
    if (g.line) {
      cells_line();
      if (s.lines) {
        m.write(true);
        m.held.clear();
      }
      continue;
    }
    put_cell(cell{g.w, g.rows, g.base, g.bits.data()}, g.cls);
    m.lay(g);
  }
  cells_end();
  if (m.used > 0) m.write(true);
  flush();
  if (fuzz_device::got != m.out) {
    std::fprintf(stderr, "cells_fuzz: the output differs from the model's at byte %zu\n",
                 fuzz_device::difference(m.out));
    std::abort();
  }
  return 0;
}
