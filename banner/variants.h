// variants.h: the shape of print_ptn, shared by its variants for each
// instruction set, and the scan loop over each variant.
#ifndef SOBREL_BANNER_VARIANTS_H
#define SOBREL_BANNER_VARIANTS_H

#include "banner/banner.h"
#include "glyph/glyph.h"
#include "text/split.h"

namespace sobrel {

// A variant of print_ptn, the scan loop that calls it, and the writer of
// its partial block, which the end of the input calls.
struct variant {
  void (*print_ptn)();
  void (*walk)(const unsigned char* p, long n);
  void (*partial)();
};

// The variant for the current display character, set by mkdots or
// mklines; walk calls the scan loop of this one.
extern variant current;

// The room kept free in the output buffer behind hi for the block being
// built, for the widest dots of the current variant. For print and pr:
// 5,154 bytes, as if each of the 16 rows of 320 bytes (4-byte dots) had
// its own CR LF. The largest block they write is smaller, 5,122 bytes: a
// full block of 4-byte dots, 16 rows of 320 bytes and one CR LF. mklines
// sets its own.
inline constexpr long dots_room = rows * (row_max + 2) + 2;
extern long block_room;

// chr[0] ^ ' ' in every byte: with dots of one byte, a set dot is
// space ^ flip and a clear one space. Set by mkdots.
extern unsigned char flip[16];

// The text of the eight dots of each bitmap byte b, leftmost dot (the high
// bit) first, chr for a set dot and space for a clear one: 8 * n bytes at
// dots + b * 8 * n, n being the bytes of a dot. A glyph row then costs one
// fixed-size copy per bitmap byte instead of eight appends. Set by mkdots.
extern char dots[256 * 8 * 4];

// The fastest variant of print_ptn for dots of n bytes that this build has
// beyond the dots table, or one of two nullptrs.
variant fast_variant(int n);

// Splits the 16 rows of a two-byte glyph from g, two bytes a row, into
// its left bytes and its right bytes, 16 each: one form for each
// instruction set, beside fast_variant.
void halves(const unsigned char* g, unsigned char* left, unsigned char* right);

// The pending block of the line writer (lines.cc) turned to rows: bits[r][j]
// is the bitmap byte of column j in row r and len[r][j] the length of its
// text, 8 dots of n bytes set or clear bytes clear. Bit 16 * (r % 4) + j of
// longs[r / 4] is set where that length is more than over, the bytes the
// writer stores for every entry at once; those entries are finished after
// the rows.
struct turned {
  alignas(16) unsigned char bits[rows][16];
  alignas(16) unsigned char len[rows][16];
  unsigned long long longs[rows / 4];
};

// Turns the first k columns of a block laid a column at a time, row r of
// column j at col[j][r], into t.
void turn(const unsigned char (*col)[rows], int k, int n, int clear, int over, turned& t);

// The sum of the lengths of columns 0 to j of a row of a turned block.
unsigned upto(const unsigned char* len, int j);

// A layer puts the 16 rows of a glyph from g (bytes a row as the glyph
// has columns) into the block at its first column, col.
using layer = void (*)(int col, const unsigned char* g);

// A block writer: print or pr, or their forms in lines (lines.cc).
using writer = void (*)();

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

// The rules of the block, the same for every variant and both commands:
// print_ptn over lay1, which lays a single-byte glyph (one column), and
// lay2, which lays a two-byte glyph (two columns). A block of ten columns
// is written in the full form by full; a two-byte glyph that does not
// fit beside nine columns pushes the block out in the partial form, by
// partial, and starts the next one.
template <layer lay1, layer lay2, writer partial, writer full>
inline void compose() {
  if (code[0] == 0) {
    lay1(con, buff + 2);
    con += 1;
  } else {
    if (con + 2 > cols) partial();
    lay2(con, buff + 2);
    con += 2;
  }
  if (con == cols) full();
}

// The scan loop over the variant of print_ptn above: for every character
// read_ptn and then that variant, with everything they call flattened
// into the loop, so that nothing is called through a pointer and what the
// scan knows of a character (one byte or two) serves the fetch and the
// composer alike. Flattening reaches only the bodies in the same
// translation unit: core.cc makes the core one.
template <layer lay1, layer lay2, writer partial, writer full>
[[gnu::flatten]] inline void walk_with(const unsigned char* p, long len) {
  split(
      p, len, [](unsigned char c0, unsigned char c1) __attribute__((always_inline, flatten)) {
        code[0] = c0;
        code[1] = c1;
        read_ptn();
        compose<lay1, lay2, partial, full>();
      });
}

// All three for the layers and writers.
template <layer lay1, layer lay2, writer partial = print, writer full = pr>
inline constexpr variant variant_of{compose<lay1, lay2, partial, full>,
                                    walk_with<lay1, lay2, partial, full>, partial};

}  // namespace sobrel

#endif
