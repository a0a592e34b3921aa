// sjis.cc: the character pair, the Shift_JIS to JIS conversion and read_ptn.
#include "glyph.h"

namespace sobrel {

unsigned char code[2];
unsigned char buff[34];

namespace {

// The conversion of the lead byte s1 and the trail byte s2; 0 refuses the
// pair.
unsigned pair_to_jis(unsigned s1, unsigned s2) {
  // Lead bytes 0xF0-0xFC are Shift_JIS lead bytes with no JIS X 0208 row
  // behind them (user-defined and vendor areas): refused like bad trails.
  if (s1 >= 0xf0 || !((s1 >= 0x81 && s1 <= 0x9f) || s1 >= 0xe0)) return 0;
  if (!((s2 >= 0x40 && s2 <= 0x7e) || (s2 >= 0x80 && s2 <= 0xfc))) return 0;

  // Each lead byte covers two JIS rows: the trails 0x40-0x9E the odd row,
  // 0x9F-0xFC the even one after it; 0x7F is skipped in the odd row.
  unsigned row = s1 <= 0x9f ? 2 * s1 - 0xe1 : 2 * s1 - 0x161;
  unsigned cell;
  if (s2 >= 0x9f) {
    row++;
    cell = s2 - 0x7e;
  } else if (s2 >= 0x80) {
    cell = s2 - 0x20;
  } else {
    cell = s2 - 0x1f;
  }
  return row << 8 | cell;
}

}  // namespace

unsigned jmstojis(unsigned sjis) { return pair_to_jis(sjis >> 8, sjis & 0xff); }

// The two bytes of code are read one at a time: each byte load is served
// straight from the store that wrote it, whether the caller stored the
// pair at once or byte by byte, while one load of both that spans two
// stores waits until both have reached the cache.
void read_ptn() {
  unsigned s1 = code[0], s2 = code[1];
  font(s1 == 0 ? 0x2900 + s2 : pair_to_jis(s1, s2));
}

}  // namespace sobrel
