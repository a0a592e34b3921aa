// sjis.cc: the character pair, the Shift_JIS to JIS conversion, the twins and read_ptn.
#include "glyph/glyph.h"

namespace sobrel {

unsigned char code[2];

namespace {

// The bitmap is stored into buff and read back for every character, 16
// bytes at a time. buff starts 14 bytes into a cache line of its own, so
// that bytes 2 to 33 are two aligned halves of that line: where the link
// would put a plain array, a half can cross a 16-byte boundary or a line,
// and that costs on every character (single-byte text up to 12 % slower).
struct alignas(64) glyph_line {
  unsigned char lead_in[14];
  unsigned char buff[34];
};
glyph_line line;

}  // namespace

unsigned char (&buff)[34] = line.buff;

namespace {

// The conversion as two tables of a byte each, so that no branch depends
// on the text: what a kanji text's trail bytes do next is a toss of a coin.
//
// Each lead byte covers two JIS rows: the trails 0x40-0x9E the odd row,
// 0x9F-0xFC the even one after it; 0x7F is skipped in the odd row. Lead
// bytes 0xF0-0xFC are Shift_JIS lead bytes with no JIS X 0208 row behind
// them (user-defined and vendor areas): refused like bad trails. read_ptn
// draws the vendor pairs of 0xFA-0xFC that have a twin elsewhere (twin).
struct tables {
  unsigned char row[256];     // the odd JIS row of a lead byte, 0 refusing it
  unsigned short trail[256];  // the row added (0 or 1) and the cell, 0 refusing it
};

constexpr tables make_tables() {
  tables t{};
  for (unsigned s1 = 0x81; s1 <= 0xef; s1++)
    if (s1 <= 0x9f || s1 >= 0xe0) t.row[s1] = s1 <= 0x9f ? 2 * s1 - 0xe1 : 2 * s1 - 0x161;
  for (unsigned s2 = 0x40; s2 <= 0xfc; s2++) {
    if (s2 >= 0x9f)
      t.trail[s2] = 0x100 | (s2 - 0x7e);
    else if (s2 >= 0x80)
      t.trail[s2] = s2 - 0x20;
    else if (s2 != 0x7f)
      t.trail[s2] = s2 - 0x1f;
  }
  return t;
}

constexpr tables conv = make_tables();

// The conversion of the lead byte s1 and the trail byte s2; 0 refuses the
// pair.
unsigned pair_to_jis(unsigned char s1, unsigned char s2) {
  unsigned row = conv.row[s1], trail = conv.trail[s2];
  return row != 0 && trail != 0 ? (row << 8) + trail : 0;
}

// twins_first and twins, the JIS codes of the twins of the pairs of lead
// bytes 0xFA-0xFC, generated from glibc's CP932 conversion.
#include "glyph/twins.inc"

}  // namespace

unsigned jmstojis(unsigned sjis) { return sjis > 0xffff ? 0 : pair_to_jis(sjis >> 8, sjis & 0xff); }

// One unsigned comparison bounds the table on both sides: a pair below
// twins_first wraps round to a large index.
unsigned twin(unsigned sjis) {
  unsigned i = sjis - twins_first;
  return i < sizeof twins / sizeof twins[0] ? twins[i] : 0;
}

// The two bytes of code are read one at a time: each byte load is served
// straight from the store that wrote it, whether the caller stored the
// pair at once or byte by byte, while one load of both that spans two
// stores waits until both have reached the cache.
//
// A refused pair is looked up again as a twin. The conversion gives 0 for
// every pair of lead bytes 0xF0-0xFC and for bad trail bytes, which text
// rarely holds, so the common pair pays one well-predicted branch.
void read_ptn() {
  unsigned s1 = code[0], s2 = code[1];
  unsigned jis = s1 == 0 ? 0x2900 + s2 : pair_to_jis(s1, s2);
  if (jis == 0) jis = twin(s1 << 8 | s2);
  font(jis);
}

}  // namespace sobrel
