// mktwins.cc: builds glyph/twins.inc, the font codes of the pairs of lead bytes 0xFA-0xFC.
//
// usage: mktwins
//
// Code page 932 gives most characters of its lead bytes 0xFA-0xFC (the IBM
// extension) a second code: the NEC-selected rows 0xED40-0xEEFC, NEC row 13
// (0x8740-0x879C) or JIS X 0208. That twin is a JIS code the font has, so
// such a pair is drawn with the twin's glyph. Both codes are found through
// glibc's iconv, as the pairs that CP932 decodes to the same character. The
// table goes to stdout and the counts of each kind of twin to stderr;
// tools/mktwins.sh runs this.
#include <gnu/libc-version.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gen.h"

const char gen::name[] = "mktwins";

namespace {

using gen::die;
using gen::opencd;
using gen::utf8;

iconv_t fromsjis;

// The single character that the pair s decodes to as CP932, or 0. The
// state is reset first, so that one failed pair does not spoil the next.
char32_t decode(unsigned s) {
  iconv(fromsjis, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {char(s >> 8), char(s & 0xff)};
  unsigned char out[16];
  char *ip = in, *op = reinterpret_cast<char *>(out);
  size_t il = sizeof in, ol = sizeof out;
  if (iconv(fromsjis, &ip, &il, &op, &ol) == size_t(-1) || il != 0) return 0;
  if (sizeof out - ol != 4) return 0;
  return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// The JIS code of a pair of the lead bytes 0x81-0x9F and 0xE0-0xEF, by the
// Shift_JIS arithmetic, or 0 for a trail byte outside 0x40-0x7E, 0x80-0xFC.
unsigned jis(unsigned s) {
  unsigned s1 = s >> 8, s2 = s & 0xff;
  if (s2 < 0x40 || s2 == 0x7f || s2 > 0xfc) return 0;
  unsigned row = s1 <= 0x9f ? 2 * s1 - 0xe1 : 2 * s1 - 0x161;
  if (s2 >= 0x9f) return (row + 1) << 8 | (s2 - 0x7e);
  return row << 8 | (s2 - (s2 >= 0x80 ? 0x20 : 0x1f));
}

// The kinds of twin, in the order they are chosen: the code that Python's
// cp932 codec writes for such a character.
enum kind { jisx0208, row13, necsel, kinds };
const char *const kind_names[kinds] = {"JIS X 0208", "NEC row 13", "NEC-selected"};

kind kind_of(unsigned code) {
  unsigned row = code >> 8;
  if (row == 0x2d) return row13;
  if (row >= 0x79 && row <= 0x7c) return necsel;
  return jisx0208;
}

}  // namespace

int main(int argc, char **) {
  if (argc != 1) die("usage: mktwins");

  // The arithmetic is checked on known pairs (both row parities, the 0x7f
  // skip and the 0xa0 jump) before anything rests on it.
  static const struct {
    unsigned sj, code;
  } pairs[] = {{0x889f, 0x3021}, {0x8740, 0x2d21}, {0xed40, 0x7921},
               {0x8180, 0x2160}, {0x817e, 0x215f}, {0xeefc, 0x7c7e}};
  for (auto &p : pairs)
    if (jis(p.sj) != p.code) die("JIS code of %04x is %04x, not %04x", p.sj, jis(p.sj), p.code);

  fromsjis = opencd("UTF-32LE", "CP932");

  // The pair of every JIS code, by the character it decodes to; a character
  // of the BMP has at most one pair of each kind but JIS X 0208.
  std::vector<unsigned> code_of[kinds];
  for (auto &v : code_of) v.assign(0x10000, 0);
  for (unsigned s1 = 0x81; s1 <= 0xef; s1++) {
    if (s1 >= 0xa0 && s1 <= 0xdf) continue;
    for (unsigned s2 = 0x40; s2 <= 0xfc; s2++) {
      unsigned s = s1 << 8 | s2, j = jis(s);
      char32_t u = j ? decode(s) : 0;
      if (u == 0) continue;
      if (u >= 0x10000) die("%04x decodes to U+%04X, beyond the BMP", s, unsigned(u));
      kind k = kind_of(j);
      if (code_of[k][u] && k != jisx0208)
        die("U+%04X has two %s codes", unsigned(u), kind_names[k]);
      if (!code_of[k][u]) code_of[k][u] = s;
    }
  }

  // The table runs from the first pair of lead byte 0xFA that code page
  // 932 assigns to the last of 0xFC; every pair in between that it does
  // not assign is 0.
  unsigned first = 0, last = 0;
  for (unsigned s = 0xfa00; s <= 0xfcff; s++) {
    if ((s & 0xff) < 0x40 || (s & 0xff) == 0x7f || (s & 0xff) > 0xfc) continue;
    if (decode(s)) {
      if (!first) first = s;
      last = s;
    }
  }
  if (!first) die("CP932 assigns no pair of lead bytes 0xfa-0xfc");

  std::string out;
  char buf[96];
  out += "// twins.inc: the font codes of the pairs of lead bytes 0xFA-0xFC, by their twins.\n";
  out += "// Made by: tools/mktwins.sh glyph/twins.inc\n";
  std::snprintf(buf, sizeof buf, "// From the CP932 conversion of glibc %s's iconv.\n",
                gnu_get_libc_version());
  out += buf;
  out += "// See glyph/FONT.md. Generated; do not edit.\n\n";
  std::snprintf(buf, sizeof buf, "constexpr unsigned twins_first = 0x%04x;\n\n", first);
  out += buf;
  out += "// twins[sjis - twins_first] is the JIS code of the twin of pair sjis, the other\n";
  out += "// code page 932 code of the same character (JIS X 0208, else NEC row 13, else\n";
  out += "// NEC-selected), or 0 for a pair that code page 932 does not assign.\n";
  std::snprintf(buf, sizeof buf, "const unsigned short twins[%u] = {\n", last - first + 1);
  out += buf;
  int count[kinds] = {};
  for (unsigned s = first; s <= last; s++) {
    char32_t u = decode(s);
    unsigned twin = 0;
    kind k = kinds;
    for (int i = 0; u && i < kinds && !twin; i++) {
      twin = code_of[i][u];
      k = kind(i);
    }
    if (u && !twin) die("%04x (U+%04X) has no other code", s, unsigned(u));
    if (twin && jis(twin) == 0) die("the twin %04x of %04x has no JIS code", twin, s);
    std::string c;
    if (u) utf8(c, u);
    if (twin) {
      count[k]++;
      std::snprintf(buf, sizeof buf, "0x%04x, // %04x %s as %04x, %s\n", jis(twin), s, c.c_str(),
                    twin, kind_names[k]);
    } else {
      std::snprintf(buf, sizeof buf, "0, // %04x\n", s);
    }
    out += buf;
  }
  out += "};\n";

  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    die("cannot write the table: %s", std::strerror(errno));
  int total = 0;
  for (int n : count) total += n;
  std::fprintf(stderr, "%04x-%04x: %d twins: %d %s, %d %s, %d %s\n", first, last, total,
               count[jisx0208], kind_names[jisx0208], count[row13], kind_names[row13],
               count[necsel], kind_names[necsel]);
  return 0;
}
