// cells_fuzz.cc: the path from a rendered glyph of any size into the blocks of the fonts of the
// system (banner/cells.h), against a model.
//
// An input is: the block's rows less one (1 to 256); its rows above the
// baseline (that byte modulo the rows and one); its width in dots less one
// (1 to 256); flags: bit 0 holds the blocks as a layout does, bit 1 ends
// one at each line end (with bit 0), bits 2 and 3 place the rows left,
// centred or right, bit 4 makes dots two bytes wide (##, two columns
// each); the span of the rows, four columns a unit; then glyphs, each a
// byte of its width in dots (0 to 254; 255 is a line end instead), a byte
// of its rows less one modulo 64, a byte of its rows above its baseline
// (modulo its rows and one), and its bits, rows of (width + 7) / 8 bytes,
// taken as zeros where the input ends.
//
// The model lays the glyphs by the rule of the block as the tool's manual
// page states it, written here: a glyph that does not fit beside those
// laid ends the block; a block of the composer's form is written when it
// is exactly full, and one ended by a glyph, or by the end of the text, is
// followed by an empty line; a held block ended by a glyph is written as
// its rows, one ended by a line end or the text with the empty line; a
// glyph's rows sit on the block's baseline, cut at its top and bottom.
// Checked: the output, byte for byte.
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
  std::vector<unsigned char> bits;
};

// The model's blocks.
struct model {
  cells_shape s;
  std::string set, out;
  int clear;
  std::vector<std::vector<bool>> dots;  // rows of the pending block
  int used = 0;

  void write(bool ends_line) {
    int width = used * clear, pad = 0;
    if (used > 0 && s.align != 'l' && s.span > width)
      pad = s.align == 'r' ? s.span - width : (s.span - width) / 2;
    for (int r = 0; r < s.rows; r++) {
      out.append(pad, ' ');
      for (int x = 0; x < used; x++) out += dots[r][x] ? set : std::string(clear, ' ');
      out += '\n';
    }
    if (ends_line) out += '\n';
    for (auto& row : dots) row.assign(row.size(), false);
    used = 0;
  }

  void lay(const glyph& g) {
    if (used + g.w > s.room && used > 0) write(!s.hold);
    int stride = (g.w + 7) / 8;
    for (int r = 0; r < g.rows; r++) {
      int row = s.base - g.base + r;
      if (row < 0 || row >= s.rows) continue;
      for (int c = 0; c < g.w; c++)
        dots[row][used + c] = (g.bits[r * stride + c / 8] >> (7 - c % 8) & 1) != 0;
    }
    used += g.w;
    if (!s.hold && used == s.room) write(false);
  }
};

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
  s.align = "lcrl"[data[3] >> 2 & 3];
  s.span = data[4] * 4;
  bool square = (data[3] & 16) != 0;
  std::vector<glyph> glyphs;
  while (at < size) {
    int w = next();
    if (w == 255) {
      glyphs.push_back({true, 0, 0, 0, {}});
      continue;
    }
    glyph g{false, w, next() % 64 + 1, 0, {}};
    g.base = next() % (g.rows + 1);
    g.bits.resize(static_cast<std::size_t>((w + 7) / 8) * g.rows);
    for (auto& b : g.bits) b = static_cast<unsigned char>(next());
    glyphs.push_back(g);
  }

  fuzz_device::start(-1);
  const char* text = square ? "##" : "#";
  if (!mkcells(text, square ? 2 : 1, square ? 2 : 1, s)) return 0;
  model m{s, text, "", square ? 2 : 1, {}};
  m.dots.assign(s.rows, std::vector<bool>(s.room + 256, false));
  for (const auto& g : glyphs) {
    if (g.line) {
      cells_line();
      if (s.lines) m.write(true);
      continue;
    }
    put_cell(cell{g.w, g.rows, g.base, g.bits.data()});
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
