// blocks.h: sobrel's blocks, laid in place in the output buffer and
// written with CR LF, and the variants of print_ptn that lay them.
#ifndef SOBREL_BANNER_BLOCKS_H
#define SOBREL_BANNER_BLOCKS_H

#include "banner/banner.h"
#include "banner/variants.h"

namespace sobrel {

// The room that print and pr need behind hi: 5,154 bytes, as if each of
// the 16 rows of 320 bytes (4-byte dots) had its own CR LF. The largest
// block they write is smaller, 5,122 bytes: a full block of 4-byte dots,
// 16 rows of 320 bytes and one CR LF.
inline constexpr long dots_room = rows * (row_max + 2) + 2;

// chr[0] ^ ' ' in every byte: with dots of one byte, a set dot is
// space ^ flip and a clear one space. Set by mkdots.
extern unsigned char flip[16];

// The text of the eight dots of each bitmap byte b, leftmost dot (the high
// bit) first, chr for a set dot and space for a clear one: 8 * n bytes at
// dots + b * 8 * n, n being the bytes of a dot. A glyph row then costs one
// fixed-size copy per bitmap byte instead of eight appends. Set by mkdots.
extern char dots[256 * 8 * 4];

// The fastest variant of print_ptn for dots of n bytes that this build has
// beyond the dots table, or one of two nullptrs: one form for each
// instruction set (blocks_sse2.cc, blocks_none.cc).
variant fast_variant(int n);

// Lays a glyph of k columns (k bitmap bytes a row, from g) with dots of n
// bytes from the dots table, into the block in place: row r of the block
// starts at hi + r * width, a column is 8 dots.
template <int n, int k>
inline void lay(int col, const unsigned char* g) {
  char* at = hi + col * 8 * n;
  for (int r = 0; r < rows; r++) {
    char* to = at + r * cols * 8 * n;
    if constexpr (n == 1 && k == 2) {
      // Two pieces of 8 bytes are put together first and stored as one
      // 16-byte move.
      char row[16];
      __builtin_memcpy(row, dots + 8 * g[2 * r], 8);
      __builtin_memcpy(row + 8, dots + 8 * g[2 * r + 1], 8);
      __builtin_memcpy(to, row, 16);
    } else {
      for (int j = 0; j < k; j++)
        __builtin_memcpy(to + j * 8 * n, dots + 8 * n * g[k * r + j], 8 * n);
    }
  }
}

}  // namespace sobrel

#endif
