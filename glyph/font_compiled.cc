// font_compiled.cc: the font service from the glyph tables compiled in.
#include <cstring>

#include "glyph/glyph.h"

namespace sobrel {
namespace {
#include "glyph/font_data.inc"
}  // namespace

void font(unsigned jis) {
  unsigned row = jis >> 8, cell = jis & 0xff;

  // The codes of row 0x29 are the single-byte characters: code 0x2900 + b
  // is ank[b], the 8 x 16 glyph of byte b (the kanji table holds row 0x29
  // blank). The rest of the buffer is cleared, so that a two-byte
  // character whose code falls in this row is drawn from known bytes.
  if (row == 0x29) {
    std::memcpy(buff + 2, ank[cell], 16);
    std::memset(buff + 18, 0, 16);
  } else if (row >= 0x21 && row <= 0x7e && cell >= 0x21 && cell <= 0x7e) {
    std::memcpy(buff + 2, kanji[(row - 0x21) * 94 + (cell - 0x21)], 32);
  } else {
    std::memset(buff + 2, 0, 32);  // code 0 and anything outside the font
  }
}

}  // namespace sobrel
