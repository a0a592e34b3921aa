// model.h: the plain model of the blocks that both fuzz targets check the tool against.
#ifndef SOBREL_FUZZ_MODEL_H
#define SOBREL_FUZZ_MODEL_H

#include <vector>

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

}  // namespace fuzz_model

#endif
