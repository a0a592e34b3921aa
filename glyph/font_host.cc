// font_host.cc: the font service from the glyph tables compiled in.
#include <cstring>

#include "glyph.h"

namespace sobrel {
namespace {
#include "font_data.inc"
}  // namespace

void font(unsigned jis) {
  unsigned row = jis >> 8, cell = jis & 0xff;

  // Row 0x29 holds the single-byte characters, as in the PC-9801 font
  // ROM. The rest of the buffer is cleared so that a two-byte character
  // that lands in this row is drawn from known bytes.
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
