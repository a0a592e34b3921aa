// cells.cc: blocks of any height of glyphs of any width in dots (cells.h).
#include "banner/cells.h"

#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

cells_shape shape;
// The block, a byte a dot: row r at dots + r * stride, stride the width
// and room for the widest glyph, which a block holds alone.
unsigned char* dots;
int stride, used;
char set_text[17];
int set_len, clear_len;
long room;  // the bytes of the longest row and its line end

// Writes the first used dots of every row, each row a line placed in the
// span, and one more line end after a block that ends a line.
void write(bool ends_line) {
  int width = used * clear_len, pad = 0;
  if (used > 0 && shape.align != 'l' && shape.span > width)
    pad = shape.align == 'r' ? shape.span - width : (shape.span - width) / 2;
  char* p = ready(0, room);
  for (int r = 0; r < shape.rows; r++) {
    std::memset(p, ' ', pad);
    char* o = p + pad;
    const unsigned char* d = dots + static_cast<long>(r) * stride;
    for (int x = 0; x < used; x++) {
      if (d[x]) {
        std::memcpy(o, set_text, set_len);
        o += set_len;
      } else {
        std::memset(o, ' ', clear_len);
        o += clear_len;
      }
    }
    *o++ = '\n';
    p = ready(o - p, room);
  }
  if (ends_line) {
    *p = '\n';
    ready(1, room);
  }
  for (int r = 0; r < shape.rows; r++) std::memset(dots + static_cast<long>(r) * stride, 0, used);
  used = 0;
}

// The writers of the block rule: the composer's full and partial forms,
// and those of a layout that holds its blocks.
void full() { write(false); }
void pushed() {
  if (used > 0) write(true);  // else the glyph alone is wider than the block
}
void at_width() {
  if (used > 0) write(false);  // else the glyph alone is wider than the width
}
void at_end() { write(true); }

// The glyph being laid, for the rule's lay.
const cell* laying;

void lay(int x) {
  const cell& g = *laying;
  int gstride = (g.w + 7) / 8;
  for (int r = 0; r < g.rows; r++) {
    int row = shape.base - g.base + r;
    if (row < 0 || row >= shape.rows) continue;
    unsigned char* d = dots + static_cast<long>(row) * stride + x;
    const unsigned char* b = g.bits + static_cast<long>(r) * gstride;
    for (int c = 0; c < g.w; c++) d[c] = b[c / 8] >> (7 - c % 8) & 1;
  }
}

}  // namespace

bool mkcells(const char* text, int set, int clear, const cells_shape& s) {
  shape = s;
  std::memcpy(set_text, text, set);
  set_len = set;
  clear_len = clear;
  stride = s.room + dots_max;
  std::free(dots);
  dots = static_cast<unsigned char*>(std::calloc(static_cast<long>(s.rows) * stride, 1));
  used = 0;
  int wide = set > clear ? set : clear;
  room = (s.span > 0 ? s.span : 0) + static_cast<long>(stride) * wide + 2;
  return dots != nullptr;
}

void put_cell(const cell& g) {
  laying = &g;
  int w = g.w < shape.room + dots_max ? g.w : shape.room + dots_max;
  if (shape.hold)
    by_rule<at_width, at_end, true, true>(w, used, shape.room, lay);
  else
    by_rule<pushed, full, false, true>(w, used, shape.room, lay);
}

void cells_line() {
  if (shape.lines) at_end();
}

void cells_end() {
  if (used > 0) shape.hold ? at_end() : pushed();
}

}  // namespace sobrel
