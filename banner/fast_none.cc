// fast_none.cc: no faster variant of print_ptn than the dots table, and the
// split of a two-byte glyph byte by byte (a processor other than x86-64, the
// DOS form, or a build without them).
#include "banner/variants.h"

namespace sobrel {

variant fast_variant(int) { return {}; }

void halves(const unsigned char* g, unsigned char* left, unsigned char* right) {
  for (int r = 0; r < rows; r++) {
    left[r] = g[2 * r];
    right[r] = g[2 * r + 1];
  }
}

void turn(const unsigned char (*col)[rows], int k, int n, int clear, int over, turned& t) {
  for (int q = 0; q < rows / 4; q++) t.longs[q] = 0;
  for (int r = 0; r < rows; r++)
    for (int j = 0; j < k; j++) {
      unsigned b = col[j][r];
      int p = __builtin_popcount(b);
      int len = p * n + (8 - p) * clear;
      t.bits[r][j] = b;
      t.len[r][j] = len;
      if (len > over) t.longs[r / 4] |= 1ull << (16 * (r % 4) + j);
    }
}

unsigned upto(const unsigned char* len, int j) {
  unsigned sum = 0;
  for (int i = 0; i <= j; i++) sum += len[i];
  return sum;
}

}  // namespace sobrel
