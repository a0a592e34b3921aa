// compose.cc: the display strings and the composer that lays glyphs into the block.
#include <cstring>

#include "banner/banner.h"
#include "banner/variants.h"

namespace sobrel {

char chr[5];
char space[5];
int width;
int con;
alignas(16) unsigned char flip[16];

// The dot texts of every bitmap byte (see variants.h).
char dots[256 * 8 * 4];

namespace {

// print_ptn for dots of n bytes from the dots table. With n known to the
// compiler, every copy is a fixed number of moves and the loops unroll.
template <int n>
constexpr variant table = variant_of<lay<n, 1>, lay<n, 2>>;

}  // namespace

variant current = table<1>;

void mkdots() {
  int n = std::strlen(chr);
  for (int b = 0; b < 256; b++)
    for (int d = 0; d < 8; d++)
      std::memcpy(dots + (b * 8 + d) * n, (b & (0x80 >> d)) ? chr : space, n);
  std::memset(flip, chr[0] ^ ' ', sizeof flip);
  width = cols * 8 * n;
  block_room = dots_room;
  variant tables[] = {table<1>, table<2>, table<3>, table<4>};
  current = fast_variant(n);
  if (current.print_ptn == nullptr) current = tables[n - 1];
}

void print_ptn() { current.print_ptn(); }

}  // namespace sobrel
