// compose.cc: the display strings and the composer that lays glyphs into the block.
#include <cstring>

#include "banner.h"
#include "glyph.h"

namespace sobrel {

char chr[5];
char space[5];
char hi[rows][row_max];
int con;

namespace {

// dots[b] is the text of the eight dots of the byte b, leftmost dot (the
// high bit) first: chr for a set dot, space for a clear one. A glyph row
// then costs one copy per byte of the bitmap instead of eight appends.
char dots[256][32];
int n;  // bytes a dot

}  // namespace

void mkdots() {
  n = std::strlen(chr);
  for (int b = 0; b < 256; b++)
    for (int d = 0; d < 8; d++) std::memcpy(dots[b] + d * n, (b & (0x80 >> d)) ? chr : space, n);
}

void empty() { con = 0; }

void print_ptn() {
  int k = code[0] == 0 ? 1 : 2;  // columns of this glyph

  // A two-byte glyph that does not fit beside nine columns pushes the
  // block out and starts the next one.
  if (con + k > cols) print();

  // A single-byte glyph has one bitmap byte a row, a two-byte glyph two.
  // Each byte becomes 8 * n bytes of text; the fixed 32-byte copies may
  // run past the glyph into the row's unused tail, which is never written.
  int at = con * 8 * n;
  const unsigned char* g = buff + 2;
  for (int r = 0; r < rows; r++) {
    for (int j = 0; j < k; j++) std::memcpy(hi[r] + at + j * 8 * n, dots[g[k * r + j]], 32);
  }
  con += k;
  if (con == cols) pr();
}

}  // namespace sobrel
