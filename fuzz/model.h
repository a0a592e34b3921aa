// model.h: the plain model of the blocks that both fuzz targets check the tool against.
#ifndef SOBREL_FUZZ_MODEL_H
#define SOBREL_FUZZ_MODEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "glyph/glyph.h"

namespace fuzz_model {

struct cell {
  unsigned char c0, c1;  // as code: lead byte or 0, trail byte or the byte
};

struct block {
  std::vector<cell> cells;
  int cols;
  bool full;
};

// Ten columns to a block; a two-byte character that does not fit ends
// the block before it as a partial one; the rest is a partial block.
inline std::vector<block> blocks(const std::vector<cell>& v) {
  std::vector<block> bs;
  block b{{}, 0, false};
  for (cell c : v) {
    int k = c.c0 == 0 ? 1 : 2;
    if (b.cols + k > 10) {
      bs.push_back(b);
      b = {{}, 0, false};
    }
    b.cells.push_back(c);
    b.cols += k;
    if (b.cols == 10) {
      b.full = true;
      bs.push_back(b);
      b = {{}, 0, false};
    }
  }
  if (b.cols > 0) bs.push_back(b);
  return bs;
}

// The glyph rows of the block's cells from the font service, leftmost
// dot in bit 15: rows[r][j] is row r of cell j, its 8 or 16 dots.
struct glyph_rows {
  std::vector<std::uint16_t> rows[16];
};

inline glyph_rows rows_of(const block& b) {
  using namespace sobrel;
  glyph_rows g;
  for (cell c : b.cells) {
    unsigned sjis = c.c0 << 8 | c.c1, jis = jmstojis(sjis);
    font(c.c0 == 0 ? 0x2900 + c.c1 : jis != 0 ? jis : twin(sjis));
    for (int r = 0; r < 16; r++)
      g.rows[r].push_back(c.c0 == 0 ? buff[2 + r] << 8 : buff[2 + 2 * r] << 8 | buff[3 + 2 * r]);
  }
  return g;
}

// Row r of the block's dots, from its glyph rows g: set for a set dot,
// unset for a clear one.
inline std::string dots(const block& b, const glyph_rows& g, int r, const std::string& set,
                        const std::string& unset) {
  std::string s;
  for (std::size_t j = 0; j < b.cells.size(); j++) {
    int w = b.cells[j].c0 == 0 ? 8 : 16;
    for (int d = 0; d < w; d++) s += (g.rows[r][j] & (0x8000 >> d)) ? set : unset;
  }
  return s;
}

}  // namespace fuzz_model

#endif
