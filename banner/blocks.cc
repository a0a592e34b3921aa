// blocks.cc: sobrel's blocks: the dots table, the variants over it, and the two block writers,
// which write the pending block in place.
#include "banner/blocks.h"

#include <cstring>

#include "banner/banner.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

void crlf(char* p) {
  p[0] = '\r';
  p[1] = '\n';
}

// After a block of n bytes: the next block goes after it.
void advance(long n) { hi = ready(n, block_room); }

// print_ptn for dots of n bytes from the dots table. With n known to the
// compiler, every copy is a fixed number of moves and the loops unroll.
template <int n>
constexpr variant table = variant_of<lay<n, 1>, lay<n, 2>, print, pr>;

}  // namespace

alignas(16) unsigned char flip[16];
char dots[256 * 8 * 4];

void mkdots() {
  int n = std::strlen(chr);
  for (int b = 0; b < 256; b++)
    for (int d = 0; d < 8; d++)
      std::memcpy(dots + (b * 8 + d) * n, (b & (0x80 >> d)) ? chr : space, n);
  std::memset(flip, chr[0] ^ ' ', sizeof flip);
  width = cols * 8 * n;
  block_cols = cols;
  block_room = dots_room;
  variant tables[] = {table<1>, table<2>, table<3>, table<4>};
  current = fast_variant(n);
  if (current.print_ptn == nullptr) current = tables[n - 1];
}

// The rows of a full block are already in their places, one after the
// other with nothing between them; one CR LF ends the block.
void pr() {
  crlf(hi + rows * width);
  con = 0;
  advance(rows * width + 2);
}

// A partial block of len bytes a row ends every row with CR LF, so row r
// moves from r * width to r * (len + 2). Nine columns are at most 72 dots,
// so len + 2 <= width: every row moves towards the front, and taking the
// rows in order never lands on a row not yet moved.
//
// A row moves in whole pieces of 16 bytes, front first, each loaded before
// it is stored: a fixed-size move the compiler makes two instructions,
// where a call of memmove for every row cost more than the move. A piece
// never overwrites bytes it has yet to read, since the row moves towards
// the front. The last piece may carry up to 15 bytes past the row's end;
// they land where the CR LF and the next row go, and a row of nine
// columns rounded up to 16 bytes still ends no later than the next row's
// old place (72 dots of n bytes, rounded up to 16, are at most the 80 dots
// of a row), so nothing unread is lost. Behind the last row they fall in the
// room kept behind hi, beyond the bytes that are written out.
void print() {
  long len = con * (width / cols);
  crlf(hi + len);  // row 0 is already in its place
  char* p = hi + len + 2;
  for (int r = 1; r < rows; r++, p += len + 2) {
    const char* from = hi + r * width;
    for (long k = 0; k < len; k += 16) {
      char piece[16];
      std::memcpy(piece, from + k, 16);
      std::memcpy(p + k, piece, 16);
    }
    crlf(p + len);
  }
  crlf(p);
  con = 0;
  advance(p + 2 - hi);
}

}  // namespace sobrel
