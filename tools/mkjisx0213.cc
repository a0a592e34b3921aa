// mkjisx0213.cc: builds glyph/jisx0213.inc, the JIS X 0213 code of each Unicode code point.
//
// usage: mkjisx0213 LIBC6-VERSION
//
// The bitmap fonts of JIS X 0213 (jiskan16, K12, K14) index their glyphs by
// row and cell of one of its two planes, not by Unicode. Every code point
// is converted by glibc's iconv to EUC-JISX0213, whose two bytes 0xA1-0xFE
// are a row and cell of plane 1 and whose 0x8F and two more bytes are one
// of plane 2. The single bytes (ASCII) and the half-width katakana (0x8E)
// are JIS X 0201, which the fonts do not hold, and are left out, and so
// are the kana and tone marks that JIS X 0213 draws only as a pair of
// code points. The table goes to stdout and its counts to stderr;
// tools/mkjisx0213.sh runs this.
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gen.h"

const char gen::name[] = "mkjisx0213";

namespace {

using gen::die;
using gen::opencd;
using gen::utf8;

// The bytes that iconv makes of in, from a fresh state and flushed, so that
// a kana that might take a combining mark is written at once; empty when
// it refuses.
std::string convert(iconv_t cd, const std::string &in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buf[16];
  char *ip = const_cast<char *>(in.data()), *op = buf;
  size_t il = in.size(), ol = sizeof buf;
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0) return "";
  if (iconv(cd, nullptr, nullptr, &op, &ol) == size_t(-1)) return "";
  return std::string(buf, op);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) die("usage: mkjisx0213 LIBC6-VERSION");
  iconv_t cd = opencd("EUC-JISX0213", "UTF-8");

  // The code is the plane's bit, 0x8000 for plane 2, over the row and the
  // cell, each 0x21-0x7E.
  struct entry {
    char32_t cp;
    unsigned code;
  };
  std::vector<entry> table;
  int planes[2] = {0, 0};
  for (char32_t u = 0x80; u < 0x110000; u++) {
    if (u >= 0xd800 && u < 0xe000) continue;
    std::string in;
    utf8(in, u);
    std::string s = convert(cd, in);
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned code = 0;
    if (s.size() == 2 && b(0) >= 0xa1 && b(0) <= 0xfe && b(1) >= 0xa1 && b(1) <= 0xfe)
      code = (b(0) - 0x80) << 8 | (b(1) - 0x80);
    else if (s.size() == 3 && b(0) == 0x8f && b(1) >= 0xa1 && b(1) <= 0xfe && b(2) >= 0xa1 &&
             b(2) <= 0xfe)
      code = 0x8000 | (b(1) - 0x80) << 8 | (b(2) - 0x80);
    else if (!s.empty() && !(s.size() == 2 && b(0) == 0x8e))
      die("U+%04X converts to %zu bytes starting 0x%02x", unsigned(u), s.size(), b(0));
    if (code == 0) continue;
    table.push_back({u, code});
    planes[code >> 15]++;
  }
  if (planes[0] < 8000 || planes[1] < 2000)
    die("only %d codes of plane 1 and %d of plane 2: is EUC-JISX0213 complete?", planes[0],
        planes[1]);

  std::printf(
      "// jisx0213.inc: the JIS X 0213 code of each Unicode code point, for the bitmap fonts.\n"
      "// Made by: tools/mkjisx0213.sh glyph/jisx0213.inc\n"
      "// From the iconv (UTF-8 to EUC-JISX0213) of glibc %s: plane 2 is 0x8000\n"
      "// over the row and cell; in order of code point. Generated; do not edit.\n"
      "\n"
      "const jisx0213_entry jisx0213[] = {\n",
      argv[1]);
  for (size_t i = 0; i < table.size(); i++)
    std::printf("%s{0x%05x, 0x%04x},%s", i % 4 == 0 ? "  " : "", unsigned(table[i].cp),
                table[i].code, i % 4 == 3 || i + 1 == table.size() ? "\n" : " ");
  std::printf("};\n");
  std::fprintf(stderr, "mkjisx0213: %d codes of plane 1, %d of plane 2\n", planes[0], planes[1]);
  return 0;
}
