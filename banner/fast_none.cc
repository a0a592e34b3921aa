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

}  // namespace sobrel
