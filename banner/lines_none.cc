// lines_none.cc: the turn of sobrel-utf8's pending block to rows, and the split of a
// two-byte glyph, byte by byte (a processor other than x86-64, or a build without SSE2).
#include "banner/lines.h"

namespace sobrel {

void halves(const unsigned char* g, unsigned char* left, unsigned char* right) {
  for (int r = 0; r < rows; r++) {
    left[r] = g[2 * r];
    right[r] = g[2 * r + 1];
  }
}

void turn(const unsigned char (*col)[rows], int ncols, int set, int clear, int stored, turned& t) {
  for (int q = 0; q < rows / 4; q++) t.long_entries[q] = 0;
  for (int r = 0; r < rows; r++)
    for (int j = 0; j < ncols; j++) {
      unsigned b = col[j][r];
      int p = __builtin_popcount(b);
      int len = p * set + (8 - p) * clear;
      t.bits[r][j] = b;
      t.len[r][j] = len;
      if (len > stored) t.long_entries[r / 4] |= 1ull << (16 * (r % 4) + j);
    }
}

unsigned entry_end(const unsigned char* len, int j) {
  unsigned sum = 0;
  for (int i = 0; i <= j; i++) sum += len[i];
  return sum;
}

}  // namespace sobrel
