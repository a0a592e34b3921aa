// compose.cc: the display strings and the composer that lays glyphs into the block.
#include <cstring>

#include "banner.h"
#include "forms.h"
#include "glyph.h"

namespace sobrel {

char chr[5];
char space[5];
int width;
int con;
alignas(32) unsigned char flip[32];

namespace {

// The text of the eight dots of each bitmap byte b, leftmost dot (the high
// bit) first, chr for a set dot and space for a clear one: 8 * n bytes at
// dots + b * 8 * n, n being the bytes of a dot. A glyph row then costs one
// fixed-size copy per bitmap byte instead of eight appends.
char dots[256 * 8 * 4];

// Lays a glyph of k columns (k bitmap bytes a row, from g) with dots of n
// bytes into the block at its column, at.
template <int n, int k>
void lay(char* at, const unsigned char* g) {
  for (int r = 0; r < rows; r++) {
    char* to = at + r * cols * 8 * n;
    if constexpr (n == 1 && k == 2) {
      // Two pieces of 8 bytes are put together first and stored as one
      // 16-byte move.
      char row[16];
      std::memcpy(row, dots + 8 * std::size_t{g[2 * r]}, 8);
      std::memcpy(row + 8, dots + 8 * std::size_t{g[2 * r + 1]}, 8);
      std::memcpy(to, row, 16);
    } else {
      for (int j = 0; j < k; j++)
        std::memcpy(to + j * 8 * n, dots + 8 * n * std::size_t{g[k * r + j]}, 8 * n);
    }
  }
}

// print_ptn for dots of n bytes from the dots table. With n known to the
// compiler, every copy is a fixed number of moves and the loops unroll.
template <int n>
void table() {
  compose<n, lay<n, 1>, lay<n, 2>>();
}

// The form of print_ptn for the current display character, set by mkdots.
form composer = table<1>;

}  // namespace

void mkdots() {
  int n = std::strlen(chr);
  for (int b = 0; b < 256; b++)
    for (int d = 0; d < 8; d++)
      std::memcpy(dots + (b * 8 + d) * n, (b & (0x80 >> d)) ? chr : space, n);
  for (int i = 0; i < 32; i++) flip[i] = chr[i % n] ^ ' ';
  width = cols * 8 * n;
  form tables[] = {table<1>, table<2>, table<3>, table<4>};
  form fast = fast_form(n);
  composer = fast ? fast : tables[n - 1];
}

void empty() { con = 0; }

void print_ptn() { composer(); }

}  // namespace sobrel
