// mkfont.cc: builds the ank and kanji glyph tables of glyph/font_data.inc from BDF fonts.
//
// usage: mkfont SHINONOME-VERSION JISX0213-VERSION MONA-VERSION INTL-JAPANESE-VERSION
//               EFONT-VERSION shnmk16.bdf shnm8x16a.bdf shnm8x16r.bdf
//               jiskan16-2004-1.bdf jiskan16-2000-2.bdf monak16.bdf jksp16.bdf f16.bdf
//               drawn16.txt
//
// The tables go to stdout and the coverage figures to stderr. The versions
// are those of the Debian packages the fonts came from; they are stamped
// into the output so that a table can be traced to its sources.
// tools/mkfont.sh runs this with the right arguments.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gen.h"

const char gen::name[] = "mkfont";

namespace {

using gen::die;
using gen::opencd;
using gen::utf8;

// A 16-row cell, leftmost dot in bit 15; an 8-dot cell uses the high byte.
struct glyph {
  unsigned short row[16];
};

struct font {
  std::string name;      // the XLFD of the FONT line
  std::vector<glyph> g;  // indexed by ENCODING
  std::vector<bool> has;
};

bool isjis(long code) {
  long r = code >> 8, c = code & 0xff;
  return r >= 0x21 && r <= 0x7e && c >= 0x21 && c <= 0x7e;
}

// How a font's ENCODING values are to be read: a byte, a JIS code (row
// high, cell low; JIS X 0208, 0212 and 0213 fonts alike) or a Unicode code
// point of the Basic Multilingual Plane.
enum class coding { byte, jis, ucs };

// Every cell is 16 rows with its baseline 14 rows from the top, as in the
// Shinonome fonts (FONT_ASCENT 14, FONT_DESCENT 2). A font with a deeper
// descent can still be read as long as each bitmap fits those 16 rows.
const int cell_ascent = 14;

// Reads a BDF font of width x 16 cells, indexed as ix says. Everything the
// tables rely on is checked, so a changed font fails here rather than
// drawing wrongly. In a proportional font only the glyphs that advance by
// the full cell width count as glyphs of the cell; the narrower ones are
// checked and left out.
font readbdf(const char *path, int width, coding ix, bool proportional = false) {
  std::ifstream in(path);
  if (!in) die("%s: cannot open: %s", path, std::strerror(errno));
  long limit = ix == coding::byte ? 0x100 : 0x10000;
  font f;
  f.g.resize(limit);
  f.has.resize(limit);
  std::vector<bool> given(limit);
  int ascent = -1, descent = -1;
  long chars = -1, seen = 0;
  long enc = -1;
  int w = -1, h = -1, xo = 0, yo = 0, dw = -1;
  bool inchar = false, ended = false;
  std::string line;
  long n = 0;
  auto bad = [&](const char *what) { die("%s:%ld: %s: %s", path, n, what, line.c_str()); };
  while (std::getline(in, line)) {
    n++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string key = line.substr(0, line.find(' '));
    std::string rest = key.size() < line.size() ? line.substr(key.size() + 1) : "";
    int used = 0;
    if (ended) {
      bad("text after ENDFONT");
    } else if (key == "FONT") {
      f.name = rest;
    } else if (key == "FONT_ASCENT") {
      if (std::sscanf(rest.c_str(), "%d%n", &ascent, &used) != 1 || rest[used])
        bad("bad FONT_ASCENT");
    } else if (key == "FONT_DESCENT") {
      if (std::sscanf(rest.c_str(), "%d%n", &descent, &used) != 1 || rest[used])
        bad("bad FONT_DESCENT");
    } else if (key == "CHARS") {
      if (std::sscanf(rest.c_str(), "%ld%n", &chars, &used) != 1 || rest[used]) bad("bad CHARS");
    } else if (key == "STARTCHAR") {
      if (inchar) bad("STARTCHAR inside a glyph");
      // Without both metrics a bitmap cannot be placed, and a font with
      // another ascent would not share the cell's baseline.
      if (ascent != cell_ascent || descent < 16 - cell_ascent)
        bad("FONT_ASCENT is not 14 or FONT_DESCENT is less than 2");
      inchar = true;
      enc = -1, w = -1, dw = -1;
    } else if (key == "ENCODING") {
      if (!inchar) bad("ENCODING outside a glyph");
      if (std::sscanf(rest.c_str(), "%ld%n", &enc, &used) != 1 || rest[used]) bad("bad ENCODING");
      if (enc < 0 || enc >= limit || (ix == coding::jis && !isjis(enc)))
        bad("encoding out of range");
      if (given[enc]) bad("encoding given twice");
      given[enc] = true;
    } else if (key == "DWIDTH") {
      int dy = 0;
      if (std::sscanf(rest.c_str(), "%d %d%n", &dw, &dy, &used) != 2 || rest[used])
        bad("bad DWIDTH");
      if (dy != 0 || dw < 0 || dw > width || (dw != width && !proportional))
        bad("advance is not the cell width");
    } else if (key == "BBX") {
      if (std::sscanf(rest.c_str(), "%d %d %d %d%n", &w, &h, &xo, &yo, &used) != 4 || rest[used])
        bad("bad BBX");
      if (w < 0 || h < 0 || xo < 0 || xo + w > width) bad("bitmap wider than the cell");
      int top = cell_ascent - (h + yo);
      if (top < 0 || top + h > 16) bad("bitmap taller than the cell");
    } else if (key == "BITMAP") {
      if (!inchar || enc < 0 || w < 0 || dw < 0) bad("BITMAP before ENCODING, DWIDTH or BBX");
      glyph &g = f.g[enc];
      std::memset(&g, 0, sizeof g);
      int top = cell_ascent - (h + yo);
      size_t digits = 2 * ((w + 7) / 8);
      for (int r = 0; r < h; r++) {
        if (!std::getline(in, line)) die("%s: file ends inside a bitmap", path);
        n++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() != digits ||
            line.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          bad("bad bitmap row");
        unsigned long v = digits ? std::strtoul(line.c_str(), nullptr, 16) : 0;
        int pad = int(digits * 4) - w;
        // Padding bits past the width should be zero; a set one means the
        // BBX and the bitmap disagree.
        if (v & ((1ul << pad) - 1)) bad("dots beyond the BBX width");
        g.row[top + r] = (unsigned short)((v >> pad) << (16 - xo - w));
      }
      if (!std::getline(in, line)) die("%s: file ends inside a glyph", path);
      n++;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line != "ENDCHAR") bad("no ENDCHAR after the bitmap");
      f.has[enc] = dw == width;
      seen++;
      inchar = false;
    } else if (key == "ENDCHAR") {
      bad("glyph without BITMAP");
    } else if (key == "ENDFONT") {
      if (inchar) bad("ENDFONT inside a glyph");
      ended = true;
    }
  }
  if (!ended) die("%s: no ENDFONT", path);
  if (chars != seen) die("%s: CHARS is %ld but %ld glyphs read", path, chars, seen);
  if (f.name.empty()) die("%s: no FONT name", path);
  return f;
}

// Converts in with cd, whole or not at all. The state is reset first and
// flushed after: EUC-JISX0213 holds back a character that could start a
// combining pair until it sees the next one or the flush.
bool conv(iconv_t cd, const std::string &in, std::string &out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buf[64];
  char *op = buf;
  size_t ol = sizeof buf;
  char *ip = const_cast<char *>(in.data());
  size_t il = in.size();
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) return false;
  if (iconv(cd, nullptr, nullptr, &op, &ol) == size_t(-1)) return false;
  out.assign(buf, op - buf);
  return true;
}

iconv_t fromsjis, fromeuc, toeuc, to0213;

// The single character that bytes decode to with cd, or 0.
char32_t decode(iconv_t cd, const std::string &bytes) {
  std::string out;
  if (!conv(cd, bytes, out) || out.size() != 4) return 0;
  const unsigned char *p = (const unsigned char *)out.data();
  return char32_t(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

std::string utf32(char32_t u) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; i++) s[i] = char((u >> 8 * i) & 0xff);
  return s;
}

bool iseuc(unsigned char b) { return b >= 0xa1 && b <= 0xfe; }

// The Shift_JIS pair of a JIS code.
std::string sjis(unsigned code) {
  unsigned r = code >> 8, c = code & 0xff;
  unsigned s1 = (r + 1) / 2 + 0x70, s2;
  if (s1 >= 0xa0) s1 += 0x40;
  if (r & 1) {
    s2 = c + 0x1f;
    if (s2 >= 0x7f) s2++;
  } else {
    s2 = c + 0x7e;
  }
  return std::string{char(s1), char(s2)};
}

// The JIS X 0208 code of u, or 0. Only the plain two-byte EUC-JP form
// counts; the 0x8e and 0x8f forms are JIS X 0201 and JIS X 0212.
unsigned jis0208(char32_t u) {
  std::string e;
  if (!conv(toeuc, utf32(u), e) || e.size() != 2) return 0;
  unsigned char a = e[0], b = e[1];
  if (!iseuc(a) || !iseuc(b)) return 0;
  return (a - 0x80u) << 8 | (b - 0x80u);
}

// The JIS X 0213 code of u and its plane (1 or 2), or 0. Anything but a
// single code (a combining sequence comes out as one, a failure as none) is
// refused by the length and byte checks.
unsigned jis0213(char32_t u, int &plane) {
  std::string e;
  plane = 0;
  if (!conv(to0213, utf32(u), e)) return 0;
  const unsigned char *p = (const unsigned char *)e.data();
  if (e.size() == 2 && iseuc(p[0]) && iseuc(p[1])) {
    plane = 1;
  } else if (e.size() == 3 && p[0] == 0x8f && iseuc(p[1]) && iseuc(p[2])) {
    plane = 2;
    p++;
  } else {
    return 0;
  }
  return (p[0] - 0x80u) << 8 | (p[1] - 0x80u);
}

// The JIS X 0212 code of u, or 0: EUC-JP writes a JIS X 0212 character as
// 0x8f and two bytes 0xa1-0xfe.
unsigned jis0212(char32_t u) {
  std::string e;
  if (!conv(toeuc, utf32(u), e) || e.size() != 3) return 0;
  const unsigned char *p = (const unsigned char *)e.data();
  if (p[0] != 0x8f || !iseuc(p[1]) || !iseuc(p[2])) return 0;
  return (p[1] - 0x80u) << 8 | (p[2] - 0x80u);
}

// The canonical decomposition of a compatibility ideograph of code page
// 932's extension rows (from the Unicode Character Database), or 0. Such a
// character is a variant of its canonical form; where no font has a glyph
// of its own, it is drawn with the glyph of that form.
char32_t canonical(char32_t u) {
  static const struct {
    char32_t compat, canon;
  } forms[] = {
      {0xf929, 0x6717},  // 朗
      {0xf9dc, 0x9686},  // 隆
      {0xfa10, 0x585a},  // 塚
      {0xfa12, 0x6674},  // 晴
      {0xfa15, 0x51de},  // 凞
      {0xfa16, 0x732a},  // 猪
      {0xfa17, 0x76ca},  // 益
      {0xfa18, 0x793c},  // 礼
      {0xfa19, 0x795e},  // 神
      {0xfa1a, 0x7965},  // 祥
      {0xfa1b, 0x798f},  // 福
      {0xfa1c, 0x9756},  // 靖
      {0xfa1d, 0x7cbe},  // 精
      {0xfa1e, 0x7fbd},  // 羽
      {0xfa20, 0x8612},  // 蘒
      {0xfa22, 0x8af8},  // 諸
      {0xfa25, 0x9038},  // 逸
      {0xfa26, 0x90fd},  // 都
      {0xfa2a, 0x98ef},  // 飯
      {0xfa2b, 0x98fc},  // 飼
      {0xfa2c, 0x9928},  // 館
      {0xfa2d, 0x9db4},  // 鶴
  };
  for (auto &f : forms)
    if (f.compat == u) return f.canon;
  return 0;
}

// Code page 932 gives a few signs other Unicode identities than JIS X
// 0208 and JIS X 0213 do (the Microsoft and the JIS mappings of the same
// code). Where a sign is not found under its code page 932 identity, it is
// looked up again under the JIS one.
char32_t jisform(char32_t u) {
  static const struct {
    char32_t cp932, jis;
  } forms[] = {
      {0xffe2, 0x00ac},  // ￢ not sign
      {0xffe4, 0x00a6},  // ￤ broken bar
      {0xff5e, 0x301c},  // ～ wave dash
      {0x2225, 0x2016},  // ∥ double vertical line
      {0xff0d, 0x2212},  // － minus sign
      {0xffe0, 0x00a2},  // ￠ cent sign
      {0xffe1, 0x00a3},  // ￡ pound sign
  };
  for (auto &f : forms)
    if (f.cp932 == u) return f.jis;
  return 0;
}

// The character as it may end a comment line: nothing for a control, and
// a word for a space (it would be trailing white space) or a backslash (it
// would splice the next line into the comment).
std::string shown(char32_t u) {
  std::string s;
  char buf[16];
  if (u == 0 || u < 0x20 || (u >= 0x7f && u < 0xa0)) return s;
  if (u == 0x20) return "space";
  if (u == 0x5c) return "backslash";
  if (u == 0x3000) return "ideographic space";
  if (u == 0xa0 || (u >= 0x2000 && u <= 0x200f) || (u >= 0x2028 && u <= 0x202f) || u == 0xfeff ||
      (u >= 0xe000 && u <= 0xf8ff)) {
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(u));
    return buf;
  }
  utf8(s, u);
  return s;
}

// Reads the glyphs drawn for sobrel, indexed by Unicode code point. Each
// glyph is a line "U+XXXX C note" (C the character itself, so that a wrong
// code point shows) and 16 rows of 16 dots, '#' set and '.' clear. Blank
// lines and lines starting with '#' between glyphs are comments.
font readdrawn(const char *path) {
  std::ifstream in(path);
  if (!in) die("%s: cannot open: %s", path, std::strerror(errno));
  font f;
  f.name = path;
  f.g.resize(0x10000);
  f.has.resize(0x10000);
  std::string line;
  long n = 0;
  auto next = [&]() {
    if (!std::getline(in, line)) return false;
    n++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  auto bad = [&](const char *what) { die("%s:%ld: %s: %s", path, n, what, line.c_str()); };
  while (next()) {
    if (line.empty() || line[0] == '#') continue;
    unsigned long u = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "U+%5lx%n", &u, &used) != 1 || used < 6 || u >= 0x10000)
      bad("not a glyph line U+XXXX");
    std::string c;
    utf8(c, char32_t(u));
    if (line.compare(used, std::string::npos, " " + c) != 0 &&
        line.compare(used, c.size() + 2, " " + c + " ") != 0)
      bad("the character does not match its code point");
    if (f.has[u]) bad("code point drawn twice");
    glyph &g = f.g[u];
    for (int r = 0; r < 16; r++) {
      if (!next()) die("%s: file ends inside a glyph", path);
      if (line.size() != 16 || line.find_first_not_of(".#") != std::string::npos)
        bad("a row is not 16 of '.' and '#'");
      g.row[r] = 0;
      for (int x = 0; x < 16; x++)
        if (line[x] == '#') g.row[r] |= (unsigned short)(0x8000 >> x);
    }
    f.has[u] = true;
  }
  if (in.bad()) die("%s: cannot read: %s", path, std::strerror(errno));
  return f;
}

// Appends a glyph as an initializer of 16 (width 8) or 32 bytes; a cell
// without a dot, or no glyph at all, is "{}".
void emit(std::string &out, const glyph *g, int width) {
  std::vector<unsigned char> b;
  bool any = false;
  for (int r = 0; g && r < 16; r++) {
    b.push_back((unsigned char)(g->row[r] >> 8));
    if (width == 16) b.push_back((unsigned char)(g->row[r] & 0xff));
    any = any || g->row[r];
  }
  out += '{';
  char buf[8];
  for (size_t i = 0; any && i < b.size(); i++) {
    std::snprintf(buf, sizeof buf, "%s0x%02x", i ? "," : "", b[i]);
    out += buf;
  }
  out += "},";
}

// The sources of the extension rows' glyphs, in the order they are tried.
enum source { shnmk16, jiskan1, jiskan2, monak16, jksp16, f16, canon, drawn, sources };
const char *const source_names[sources] = {
    "shnmk16", "jiskan16-2004-1",          "jiskan16-2000-2", "monak16", "jksp16",
    "f16",     "shnmk16 (canonical form)", "drawn16.txt"};

// A row's characters and how many glyphs each source gave.
struct tally {
  int chars = 0;
  int from[sources] = {};
  std::string missing;
};

struct fonts {
  font k16, p1, p2, mona, jksp, efont, drawn;
  std::vector<unsigned> mona_code;  // monak16's JIS code of a code point, or 0
  std::vector<bool> drawn_used;
};

// The glyph of u, a character of code page 932's extension rows, and a note
// of where it came from. The JIS X 0208 and JIS X 0213 fonts come first, so
// that a glyph they have is never replaced; the other fonts and the drawings
// only fill cells those leave blank.
const glyph *extension(fonts &f, char32_t u, source &from, std::string &note) {
  char buf[64];
  int plane;
  char32_t v = jisform(u);
  unsigned j = jis0208(u);
  if (!j && v) j = jis0208(v);
  unsigned x = j ? 0 : jis0213(u, plane);
  if (!j && !x && v) x = jis0213(v, plane);
  if (j && f.k16.has[j]) {
    from = shnmk16;
    std::snprintf(buf, sizeof buf, " shnmk16 %04x", j);
    note = buf;
    return &f.k16.g[j];
  }
  if (x && (plane == 1 ? f.p1 : f.p2).has[x]) {
    from = plane == 1 ? jiskan1 : jiskan2;
    std::snprintf(buf, sizeof buf, " jiskan16 %d-%u-%u", plane, (x >> 8) - 0x20, (x & 0xff) - 0x20);
    note = buf;
    return &(plane == 1 ? f.p1 : f.p2).g[x];
  }
  if (u < 0x10000 && f.mona_code[u]) {
    unsigned m = f.mona_code[u];
    from = monak16;
    std::snprintf(buf, sizeof buf, " monak16 %04x", m);
    note = buf;
    return &f.mona.g[m];
  }
  if (unsigned k = jis0212(u); k && f.jksp.has[k]) {
    from = jksp16;
    std::snprintf(buf, sizeof buf, " jksp16 %04x", k);
    note = buf;
    return &f.jksp.g[k];
  }
  if (u < 0x10000 && f.efont.has[u]) {
    from = f16;
    std::snprintf(buf, sizeof buf, " f16 U+%04X", unsigned(u));
    note = buf;
    return &f.efont.g[u];
  }
  if (char32_t c = canonical(u)) {
    if (unsigned k = jis0208(c); k && f.k16.has[k]) {
      from = canon;
      std::snprintf(buf, sizeof buf, " shnmk16 %04x as U+%04X", k, unsigned(c));
      note = buf;
      return &f.k16.g[k];
    }
  }
  if (u < 0x10000 && f.drawn.has[u]) {
    from = drawn;
    f.drawn_used[u] = true;
    note = " drawn16.txt";
    return &f.drawn.g[u];
  }
  return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 15)
    die("usage: mkfont SHINONOME-VERSION JISX0213-VERSION MONA-VERSION INTL-JAPANESE-VERSION "
        "EFONT-VERSION shnmk16.bdf shnm8x16a.bdf shnm8x16r.bdf jiskan16-2004-1.bdf "
        "jiskan16-2000-2.bdf monak16.bdf jksp16.bdf f16.bdf drawn16.txt");

  // The pair arithmetic is the base of everything below; check it on
  // known pairs (both row parities, the 0x7f skip and the 0xa0 jump).
  static const struct {
    unsigned jis, sj;
  } pairs[] = {{0x3021, 0x889f}, {0x2d21, 0x8740}, {0x7921, 0xed40},
               {0x2160, 0x8180}, {0x215f, 0x817e}, {0x7c7e, 0xeefc}};
  for (auto &p : pairs) {
    std::string s = sjis(p.jis);
    unsigned got = (unsigned char)s[0] << 8 | (unsigned char)s[1];
    if (got != p.sj) die("Shift_JIS of %04x is %04x, not %04x", p.jis, got, p.sj);
  }

  fromsjis = opencd("UTF-32LE", "CP932");
  fromeuc = opencd("UTF-32LE", "EUC-JP");
  toeuc = opencd("EUC-JP", "UTF-32LE");
  to0213 = opencd("EUC-JISX0213", "UTF-32LE");

  const char *shinover = argv[1], *jisver = argv[2], *monaver = argv[3], *intlver = argv[4],
             *efontver = argv[5];
  fonts f;
  f.k16 = readbdf(argv[6], 16, coding::jis);
  font a8 = readbdf(argv[7], 8, coding::byte);
  font r8 = readbdf(argv[8], 8, coding::byte);
  f.p1 = readbdf(argv[9], 16, coding::jis);
  f.p2 = readbdf(argv[10], 16, coding::jis);
  f.mona = readbdf(argv[11], 16, coding::jis, true);
  f.jksp = readbdf(argv[12], 16, coding::jis);
  f.efont = readbdf(argv[13], 16, coding::ucs);
  f.drawn = readdrawn(argv[14]);
  f.drawn_used.resize(0x10000);
  font &k16 = f.k16;

  // monak16 is a font for code page 932 text: its codes are the JIS codes
  // of Shift_JIS pairs, so a glyph's character is what code page 932 makes
  // of its pair.
  f.mona_code.resize(0x10000);
  for (unsigned code = 0; code < 0x10000; code++) {
    if (!f.mona.has[code]) continue;
    char32_t u = decode(fromsjis, sjis(code));
    if (u && u < 0x10000 && !f.mona_code[u]) f.mona_code[u] = code;
  }

  std::string out;
  out += "// font_data.inc: the 16-dot font of sobrel, as glyph tables.\n";
  out += "// Made by: tools/mkfont.sh glyph/font_data.inc\n";
  out += "// From Debian xfonts-shinonome " + std::string(shinover) + " (public domain):\n";
  out += "//   shnmk16    " + k16.name + "\n";
  out += "//   shnm8x16a  " + a8.name + "\n";
  out += "//   shnm8x16r  " + r8.name + "\n";
  out += "// and Debian xfonts-jisx0213 " + std::string(jisver) + " (public domain):\n";
  out += "//   jiskan16-2004-1  " + f.p1.name + "\n";
  out += "//   jiskan16-2000-2  " + f.p2.name + "\n";
  out += "// and, for code page 932 cells those leave blank,\n";
  out += "// Debian xfonts-mona " + std::string(monaver) + " (public domain):\n";
  out += "//   monak16  " + f.mona.name + "\n";
  out += "// Debian xfonts-intl-japanese " + std::string(intlver) + " (public domain):\n";
  out += "//   jksp16   " + f.jksp.name + "\n";
  out += "// Debian xfonts-efont-unicode " + std::string(efontver) + " (BSD-3-Clause):\n";
  out += "//   f16      " + f.efont.name + "\n";
  out += "// and glyph/drawn16.txt (drawn for sobrel).\n";
  out += "// See glyph/FONT.md. Generated; do not edit.\n\n";

  // Single bytes: ASCII from the ISO 8859-1 font (so 0x5c is a backslash,
  // not the yen sign of JIS X 0201) and katakana from the JIS X 0201 font.
  out +=
      "// Single-byte glyphs, 8 x 16 dots, indexed by the byte; top row first, leftmost dot in the "
      "high bit.\n";
  out += "const unsigned char ank[256][16] = {\n";
  int ascii = 0, kana = 0;
  for (unsigned b = 0; b < 256; b++) {
    const glyph *g = nullptr;
    char32_t u = 0;
    if (b >= 0x21 && b <= 0x7e) {
      g = a8.has[b] ? &a8.g[b] : nullptr;
      ascii += g != nullptr;
      u = decode(fromsjis, std::string(1, char(b)));
    } else if (b >= 0xa1 && b <= 0xdf) {
      g = r8.has[b] ? &r8.g[b] : nullptr;
      kana += g != nullptr;
      u = decode(fromsjis, std::string(1, char(b)));
    }
    emit(out, g, 8);
    char buf[16];
    std::snprintf(buf, sizeof buf, " // %02x", b);
    out += buf;
    std::string c = shown(u);
    if (!c.empty()) out += " " + c;
    out += "\n";
  }
  out += "};\n\n";

  out +=
      "// Two-byte glyphs, 16 x 16 dots, indexed by (row - 0x21) * 94 + (cell - 0x21) of the JIS "
      "code; two bytes a dot row, left byte first.\n";
  out += "const unsigned char kanji[94 * 94][32] = {\n";
  int chars0208 = 0, found0208 = 0;
  tally t13, tibm;
  std::string cp932only;
  for (unsigned r = 0x21; r <= 0x7e; r++) {
    for (unsigned c = 0x21; c <= 0x7e; c++) {
      unsigned code = r << 8 | c;
      char32_t u = decode(fromsjis, sjis(code));
      const glyph *g = nullptr;
      std::string note;
      char buf[64];
      if (r == 0x2d || (r >= 0x79 && r <= 0x7c)) {
        // Code page 932 only: the glyph of the same character elsewhere.
        tally &t = r == 0x2d ? t13 : tibm;
        if (k16.has[code])
          die("shnmk16 has a glyph at %04x, in a code page 932 extension row", code);
        if (u) {
          t.chars++;
          source from;
          g = extension(f, u, from, note);
          if (g) {
            t.from[from]++;
          } else {
            std::snprintf(buf, sizeof buf, " %04x", code);
            t.missing += buf;
            note = " no glyph";
          }
        }
      } else {
        bool in0208 = decode(fromeuc, std::string{char(r | 0x80), char(c | 0x80)}) != 0;
        chars0208 += in0208;
        if (k16.has[code]) {
          if (!in0208) die("shnmk16 has a glyph at %04x, which is no JIS X 0208 character", code);
          g = &k16.g[code];
          found0208++;
        } else if (in0208) {
          note = " no glyph";
        }
        // Code page 932 should add nothing outside its extension rows.
        if (u && !in0208) {
          std::snprintf(buf, sizeof buf, " %04x", code);
          cp932only += buf;
        }
      }
      emit(out, g, 16);
      std::snprintf(buf, sizeof buf, " // %04x", code);
      out += buf;
      std::string s = shown(u);
      if (!s.empty()) out += " " + s;
      out += note + "\n";
    }
  }
  out += "};\n";

  // A drawing that no cell takes is stale: a font now has the character,
  // or its code point is wrong.
  for (unsigned u = 0; u < 0x10000; u++)
    if (f.drawn.has[u] && !f.drawn_used[u])
      die("%s: U+%04X is drawn but no blank cell takes it", f.drawn.name.c_str(), u);

  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    die("cannot write the tables: %s", std::strerror(errno));

  std::fprintf(stderr, "JIS X 0208: %d glyphs / %d characters (shnmk16 has %d glyphs)\n", found0208,
               chars0208, int(std::count(k16.has.begin(), k16.has.end(), true)));
  std::fprintf(stderr,
               "single-byte: %d glyphs / 157 (%d / 94 ASCII from shnm8x16a, %d / 63 katakana from "
               "shnm8x16r)\n",
               ascii + kana, ascii, kana);
  const char *names[] = {"row 0x2d (NEC row 13)", "rows 0x79-0x7c (IBM extension)"};
  tally *ts[] = {&t13, &tibm};
  char buf[96];
  for (int i = 0; i < 2; i++) {
    tally &t = *ts[i];
    int total = 0;
    std::string by;
    for (int s = 0; s < sources; s++) {
      total += t.from[s];
      std::snprintf(buf, sizeof buf, "%s%d from %s", s ? ", " : "", t.from[s], source_names[s]);
      by += buf;
    }
    std::fprintf(stderr, "%s: %d glyphs / %d characters (%s)\n", names[i], total, t.chars,
                 by.c_str());
    if (!t.missing.empty()) std::fprintf(stderr, "  no glyph for:%s\n", t.missing.c_str());
  }
  if (!cp932only.empty())
    std::fprintf(stderr, "code page 932 characters left blank:%s\n", cp932only.c_str());
  return 0;
}
