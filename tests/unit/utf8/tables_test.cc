// utf8_tables_test.cc: the UTF-8 decoding, the code page 932 table and the widths of sobrel-utf8.
#include "utf8/tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "utf8/codec.h"

#ifdef __GLIBC__
#include <iconv.h>

#include <cerrno>
#endif

using sobrel::ambiguous;
using sobrel::columns;
using sobrel::cp932_dropped;
using sobrel::cp932_none;
using sobrel::cp932_of;
using sobrel::decode_utf8;
using sobrel::invisible;
using sobrel::unassigned;
using sobrel::utf8_incomplete;
using sobrel::utf8_invalid;

namespace {

// Python's cp932 codec, as independent data for the table made from
// glibc's iconv, made by tools/mkcp932py.sh and checked in CI by
// tools/checkutf8.sh. py_encode pairs a code point with its code,
// py_decode a code that decodes to one character with that character.
#include "cp932_python.inc"

std::vector<unsigned char> bytes(std::initializer_list<unsigned> l) {
  return std::vector<unsigned char>(l.begin(), l.end());
}

}  // namespace

TEST(DecodeUtf8, Cases) {
  struct {
    const char *what;
    std::vector<unsigned char> in;
    char32_t cp;
    int len;
  } cases[] = {
      {"empty", {}, 0, utf8_incomplete},
      {"NUL", bytes({0x00}), 0, 1},
      {"ASCII, only its byte read", bytes({0x41, 0xff}), 0x41, 1},
      {"DEL", bytes({0x7f}), 0x7f, 1},
      {"first of two bytes", bytes({0xc2, 0x80}), 0x80, 2},
      {"e acute, the next byte not read", bytes({0xc3, 0xa9, 0x80}), 0xe9, 2},
      {"last of two bytes", bytes({0xdf, 0xbf}), 0x7ff, 2},
      {"first of three bytes", bytes({0xe0, 0xa0, 0x80}), 0x800, 3},
      {"hiragana a", bytes({0xe3, 0x81, 0x82}), 0x3042, 3},
      {"before the surrogates", bytes({0xed, 0x9f, 0xbf}), 0xd7ff, 3},
      {"after the surrogates", bytes({0xee, 0x80, 0x80}), 0xe000, 3},
      {"byte-order mark", bytes({0xef, 0xbb, 0xbf}), 0xfeff, 3},
      {"last of three bytes", bytes({0xef, 0xbf, 0xbf}), 0xffff, 3},
      {"first of four bytes", bytes({0xf0, 0x90, 0x80, 0x80}), 0x10000, 4},
      {"grinning face", bytes({0xf0, 0x9f, 0x98, 0x80}), 0x1f600, 4},
      {"last code point", bytes({0xf4, 0x8f, 0xbf, 0xbf}), 0x10ffff, 4},

      {"stray continuation 80", bytes({0x80}), 0, utf8_invalid},
      {"stray continuation bf", bytes({0xbf, 0x41}), 0, utf8_invalid},
      {"c0, only overlong forms", bytes({0xc0, 0x80}), 0, utf8_invalid},
      {"c1, only overlong forms", bytes({0xc1, 0xbf}), 0, utf8_invalid},
      {"overlong three bytes", bytes({0xe0, 0x80, 0x80}), 0, utf8_invalid},
      {"overlong three bytes, top", bytes({0xe0, 0x9f, 0xbf}), 0, utf8_invalid},
      {"overlong four bytes", bytes({0xf0, 0x80, 0x80, 0x80}), 0, utf8_invalid},
      {"overlong four bytes, top", bytes({0xf0, 0x8f, 0xbf, 0xbf}), 0, utf8_invalid},
      {"first surrogate", bytes({0xed, 0xa0, 0x80}), 0, utf8_invalid},
      {"last surrogate", bytes({0xed, 0xbf, 0xbf}), 0, utf8_invalid},
      {"above U+10FFFF", bytes({0xf4, 0x90, 0x80, 0x80}), 0, utf8_invalid},
      {"f5, only above U+10FFFF", bytes({0xf5, 0x80, 0x80, 0x80}), 0, utf8_invalid},
      {"f8, an old five-byte lead", bytes({0xf8, 0x88, 0x80, 0x80, 0x80}), 0, utf8_invalid},
      {"fe", bytes({0xfe}), 0, utf8_invalid},
      {"ff", bytes({0xff}), 0, utf8_invalid},
      {"two bytes, ASCII second", bytes({0xc3, 0x41}), 0, utf8_invalid},
      {"two bytes, lead second", bytes({0xc3, 0xc3, 0xa9}), 0, utf8_invalid},
      {"three bytes, ASCII third", bytes({0xe3, 0x81, 0x41}), 0, utf8_invalid},
      {"three bytes, lead second", bytes({0xe3, 0xe3, 0x81, 0x82}), 0, utf8_invalid},
      {"four bytes, ASCII fourth", bytes({0xf0, 0x9f, 0x98, 0x41}), 0, utf8_invalid},
      {"four bytes, c0 third", bytes({0xf0, 0x9f, 0xc0, 0x80}), 0, utf8_invalid},

      {"lead of two", bytes({0xc3}), 0, utf8_incomplete},
      {"lead of three", bytes({0xe3}), 0, utf8_incomplete},
      {"two of three", bytes({0xe3, 0x81}), 0, utf8_incomplete},
      {"lead of four", bytes({0xf0}), 0, utf8_incomplete},
      {"two of four", bytes({0xf0, 0x9f}), 0, utf8_incomplete},
      {"three of four", bytes({0xf0, 0x9f, 0x98}), 0, utf8_incomplete},
      {"three of four, top", bytes({0xf4, 0x8f, 0xbf}), 0, utf8_incomplete},
      // A prefix that no byte could complete is invalid at once.
      {"overlong prefix", bytes({0xe0, 0x9f}), 0, utf8_invalid},
      {"surrogate prefix", bytes({0xed, 0xa0}), 0, utf8_invalid},
      {"overlong four prefix", bytes({0xf0, 0x8f}), 0, utf8_invalid},
      {"above U+10FFFF prefix", bytes({0xf4, 0x90}), 0, utf8_invalid},
      {"bad second, third missing", bytes({0xe3, 0x41}), 0, utf8_invalid},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto r = decode_utf8(c.in.data(), c.in.size());
    EXPECT_EQ(r.len, c.len);
    EXPECT_EQ(r.cp, c.cp);
  }
}

#ifdef __GLIBC__
// Against glibc's iconv on every lead byte followed by three bytes from
// the edges of the byte classes, then ASCII, so that iconv always decides:
// the same length and code point for every valid character and invalid
// for exactly what iconv refuses. A piece of the same bytes that
// decode_utf8 calls incomplete, iconv calls incomplete too; iconv also
// calls incomplete a piece cut from an invalid sequence (E0 80 at the
// end, say), which decode_utf8 refuses at once.
TEST(DecodeUtf8, AsGlibcIconv) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  // A cross build run under an emulator finds no conversion modules of its
  // own C library: there is nothing to compare with then.
  if (cd == (iconv_t)-1) GTEST_SKIP() << "glibc's iconv from UTF-8 is not available here";
  // The first character of p[0..n) by iconv, with len as decode_utf8 gives it.
  auto ref = [cd](const unsigned char *p, size_t n) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char32_t out = 0;
    char *ip = (char *)p, *op = (char *)&out;
    size_t il = n, ol = sizeof out;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    if (ol == 0) return sobrel::utf8_char{out, int(n - il)};
    if (r == size_t(-1) && errno == EINVAL) return sobrel::utf8_char{0, utf8_incomplete};
    return sobrel::utf8_char{0, utf8_invalid};
  };
  const unsigned edges[] = {0x00, 0x41, 0x7f, 0x80, 0x81, 0x8f, 0x90, 0x9f,
                            0xa0, 0xbf, 0xc0, 0xc2, 0xe0, 0xf0, 0xf4, 0xff};
  int valid = 0, invalid = 0, mismatches = 0;
  for (unsigned a = 0; a < 256; a++)
    for (unsigned b : edges)
      for (unsigned c : edges)
        for (unsigned d : edges) {
          unsigned char in[8] = {0, 0, 0, 0, 'A', 'A', 'A', 'A'};
          in[0] = a;
          in[1] = b;
          in[2] = c;
          in[3] = d;
          auto got = decode_utf8(in, sizeof in), want = ref(in, sizeof in);
          if (got.len != want.len || got.cp != want.cp) {
            if (mismatches++ < 10)
              ADD_FAILURE() << std::hex << a << " " << b << " " << c << " " << d << ": " << got.len
                            << " U+" << unsigned(got.cp) << ", iconv " << want.len << " U+"
                            << unsigned(want.cp);
          }
          (got.len > 0 ? valid : invalid)++;
          for (size_t n = 1; n < 4; n++)
            if (decode_utf8(in, n).len == utf8_incomplete && ref(in, n).len != utf8_incomplete &&
                mismatches++ < 10)
              ADD_FAILURE() << std::hex << a << " " << b << " " << c << ", " << n
                            << " bytes: incomplete, not for iconv";
        }
  iconv_close(cd);
  EXPECT_EQ(mismatches, 0);
  // Both kinds are well represented.
  EXPECT_GT(valid, 100000);
  EXPECT_GT(invalid, 100000);
}
#endif

// Every code point against Python's codec. Where both convert a code point
// the codes decode to the same character (Python's decoding); among twins
// the table takes what Python takes, so the codes are also equal. Where
// only one of them converts, the difference is listed here.
TEST(Cp932Of, AsPythonCodec) {
  // Python's code of each code point and character of each code, "no"
  // where it has none.
  const unsigned no = ~0u;
  std::vector<unsigned> enc(0x110000, no), dec(0x10000, no);
  for (auto &e : py_encode) enc[e[0]] = e[1];
  for (auto &d : py_decode) dec[d[0]] = d[1];

  // glibc's iconv alone: JIS X 0201 Roman puts the yen sign at 0x5c and
  // the overline at 0x7e, where code page 932 reads \ and ~; EM DASH is
  // the dash of JIS X 0208 (row 1 cell 29), which code page 932 reads as
  // HORIZONTAL BAR. Python refuses all three.
  const std::map<char32_t, unsigned> glibc_only = {{0xa5, 0x5c}, {0x203e, 0x7e}, {0x2014, 0x815c}};
  // Python alone: it reads the single bytes 0x80, 0xa0 and 0xfd-0xff as
  // U+0080 and private-use characters, for which glibc's code page 932
  // has no byte.
  const std::map<char32_t, unsigned> python_only = {
      {0x80, 0x80}, {0xf8f0, 0xa0}, {0xf8f1, 0xfd}, {0xf8f2, 0xfe}, {0xf8f3, 0xff}};

  int same = 0;
  for (char32_t cp = 0; cp < 0x110000; cp++) {
    if (cp >= 0xd800 && cp <= 0xdfff) continue;
    unsigned got = cp932_of(cp);
    // Streamed into a failure's message only: a trace for each of the
    // million code points would cost more than the checks.
    auto at = [&] {
      return testing::Message() << "U+" << std::hex << unsigned(cp) << " gives " << got;
    };
    if (auto g = glibc_only.find(cp); g != glibc_only.end()) {
      EXPECT_EQ(enc[cp], no) << at();
      EXPECT_EQ(got, g->second) << at();
      EXPECT_NE(dec[g->second], no) << at();
    } else if (auto p = python_only.find(cp); p != python_only.end()) {
      EXPECT_EQ(enc[cp], p->second) << at();
      EXPECT_EQ(got, cp932_none) << at();
    } else if (cp >= 0xe0000 && cp <= 0xe007f) {
      // The language tags: iconv passes over them and writes nothing.
      EXPECT_EQ(enc[cp], no) << at();
      EXPECT_EQ(got, cp932_dropped) << at();
    } else if (enc[cp] != no) {
      ASSERT_LT(got, dec.size()) << at();
      ASSERT_NE(dec[got], no) << at();
      EXPECT_EQ(dec[got], dec[enc[cp]]) << at();
      EXPECT_EQ(got, enc[cp]) << at();
      same++;
    } else {
      // Nothing in code page 932, or in its user-defined area, which the
      // Python data leave out.
      EXPECT_EQ(got, cp932_none) << at();
    }
  }
  EXPECT_EQ(same + python_only.size(), std::size(py_encode));
}

TEST(Cp932Of, Cases) {
  struct {
    const char *what;
    char32_t cp;
    unsigned code;
  } cases[] = {
      {"NUL is a code", 0x0000, 0x00},
      {"A", 0x0041, 0x41},
      {"half-width katakana ro", 0xff9b, 0xdb},
      {"hiragana a", 0x3042, 0x82a0},
      {"geta mark", 0x3013, 0x81ac},
      {"circled one, NEC row 13", 0x2460, 0x8740},
      {"small roman one, NEC-selected not IBM 0xfa40", 0x2170, 0xeeef},
      {"not sign, JIS X 0208 not 0xeef9 or 0xfa54", 0xffe2, 0x81ca},
      {"because, JIS X 0208 not 0x879a or 0xfa5b", 0x2235, 0x81e6},
      {"roman numeral one, NEC row 13 not 0xfa4a", 0x2160, 0x8754},
      {"an IBM extension kanji, NEC-selected not 0xfa5c", 0x7e8a, 0xed40},
      {"first user-defined", 0xe000, cp932_none},
      {"last user-defined", 0xe757, cp932_none},
      {"after the user-defined area", 0xe758, cp932_none},
      {"byte-order mark", 0xfeff, cp932_none},
      {"combining acute accent", 0x0301, cp932_none},
      {"full block", 0x2588, cp932_none},
      {"grinning face", 0x1f600, cp932_none},
      {"language tag", 0xe0001, cp932_dropped},
      {"last code point", 0x10ffff, cp932_none},
      {"above Unicode", 0x110000, cp932_none},
      {"far above Unicode", 0xffffffff, cp932_none},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cp932_of(c.cp), c.code);
  }
}

TEST(Columns, Cases) {
  struct {
    const char *what;
    char32_t cp;
    int cols;
  } cases[] = {
      {"NUL", 0x0000, 1},
      {"A", 0x0041, 1},
      {"hiragana a, wide", 0x3042, 2},
      {"half-width katakana ro", 0xff9b, 1},
      {"black square, ambiguous", 0x25a0, 1},
      {"full block, ambiguous", 0x2588, 1},
      {"grinning face, wide", 0x1f600, 2},
      {"geta mark, wide", 0x3013, 2},
      {"ideographic space, full-width", 0x3000, 2},
      {"full-width number sign", 0xff03, 2},
      {"combining acute accent", 0x0301, 1},
      {"first hangul jamo lead, the first wide range", 0x1100, 2},
      {"last CJK extension of plane 3", 0x3fffd, 2},
      {"plane 3, not a character", 0x3fffe, 1},
      {"last code point", 0x10ffff, 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(columns(c.cp), c.cols);
  }
}

// East Asian Width A from EastAsianWidth.txt: the half and full blocks
// are ambiguous, the quadrants (U+2596-U+259F), the right half block and
// the braille patterns narrow.
TEST(Ambiguous, Cases) {
  struct {
    const char *what;
    char32_t cp;
    bool amb;
  } cases[] = {
      {"A", 0x0041, false},
      {"inverted exclamation mark, the first ambiguous of Latin-1", 0x00a1, true},
      {"upper half block", 0x2580, true},
      {"lower half block", 0x2584, true},
      {"full block", 0x2588, true},
      {"left half block", 0x258c, true},
      {"right half block, narrow", 0x2590, false},
      {"quadrant lower left, narrow", 0x2596, false},
      {"quadrant upper right and lower left and lower right", 0x259f, false},
      {"black square", 0x25a0, true},
      {"braille pattern blank", 0x2800, false},
      {"braille pattern dots-12345678", 0x28ff, false},
      {"hiragana a, wide, not ambiguous", 0x3042, false},
      {"half-width katakana ro", 0xff9b, false},
      {"replacement character", 0xfffd, true},
      {"last private use of plane 16", 0x10fffd, true},
      {"last code point", 0x10ffff, false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ambiguous(c.cp), c.amb);
  }
}

TEST(Invisible, Cases) {
  struct {
    const char *what;
    char32_t cp;
    bool hidden;
  } cases[] = {
      {"space", 0x0020, false},
      {"A", 0x0041, false},
      {"no-break space, a space separator", 0x00a0, false},
      {"soft hyphen, Cf", 0x00ad, true},
      {"combining acute accent, Mn", 0x0301, true},
      {"combining enclosing circle, Me", 0x20dd, true},
      {"arabic letter mark, Cf", 0x061c, true},
      {"zero-width space, Cf", 0x200b, true},
      {"left-to-right mark", 0x200e, true},
      {"right-to-left mark", 0x200f, true},
      {"line separator, Zl", 0x2028, true},
      {"paragraph separator, Zp", 0x2029, true},
      {"left-to-right embedding", 0x202a, true},
      {"right-to-left override", 0x202e, true},
      {"left-to-right isolate", 0x2066, true},
      {"pop directional isolate", 0x2069, true},
      {"ideographic space", 0x3000, false},
      {"hiragana a", 0x3042, false},
      {"variation selector 16, Mn", 0xfe0f, true},
      {"byte-order mark, Cf", 0xfeff, true},
      {"half-width katakana ro", 0xff9b, false},
      {"full block", 0x2588, false},
      {"grinning face", 0x1f600, false},
      {"language tag, Cf", 0xe0001, true},
      {"last variation selector, Mn", 0xe01ef, true},
      {"last code point", 0x10ffff, false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(invisible(c.cp), c.hidden);
  }
}

// Every code point against the general categories of UnicodeData.txt,
// read here on its own: Mn, Me, Cf, Zl and Zp, a range being a First and
// a Last line.
TEST(Invisible, AsUnicodeData) {
  std::ifstream in("/usr/share/unicode/UnicodeData.txt");
  if (!in) GTEST_SKIP() << "no UnicodeData.txt (Debian package unicode-data) here";
  std::vector<bool> want(0x110000);
  std::string line;
  unsigned long first = 0;
  int lines = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    for (size_t at = 0;;) {
      size_t semi = line.find(';', at);
      f.push_back(line.substr(at, semi - at));
      if (semi == std::string::npos) break;
      at = semi + 1;
    }
    ASSERT_GE(f.size(), 3u) << line;
    unsigned long cp = std::strtoul(f[0].c_str(), nullptr, 16);
    ASSERT_LT(cp, want.size()) << line;
    if (f[1].find(", First>") != std::string::npos) {
      first = cp;
      continue;
    }
    unsigned long from = f[1].find(", Last>") != std::string::npos ? first : cp;
    const std::string &gc = f[2];
    bool hidden = gc == "Mn" || gc == "Me" || gc == "Cf" || gc == "Zl" || gc == "Zp";
    for (unsigned long c = from; c <= cp; c++) want[c] = hidden;
    lines++;
  }
  ASSERT_GT(lines, 30000);
  int mismatches = 0;
  for (char32_t cp = 0; cp < 0x110000; cp++)
    if (invisible(cp) != want[cp] && mismatches++ < 10)
      ADD_FAILURE() << "U+" << std::hex << unsigned(cp) << ": " << invisible(cp);
  EXPECT_EQ(mismatches, 0);
}

TEST(Unassigned, Cases) {
  struct {
    const char *what;
    char32_t cp;
    bool none;
  } cases[] = {
      {"U+0000, a control, Cc", 0x0000, false},
      {"A", 0x0041, false},
      {"the first unassigned code point", 0x0378, true},
      {"U+0377, before it", 0x0377, false},
      {"U+037A, after the pair", 0x037a, false},
      {"unassigned in the hiragana block", 0x3040, true},
      {"hiragana small a", 0x3041, false},
      {"the first surrogate, Cs", 0xd800, true},
      {"the last surrogate", 0xdfff, true},
      {"private use, Co", 0xe000, false},
      {"the first noncharacter", 0xfdd0, true},
      {"the last of U+FDD0-U+FDEF", 0xfdef, true},
      {"the replacement character", 0xfffd, false},
      {"noncharacter U+FFFE", 0xfffe, true},
      {"noncharacter U+FFFF", 0xffff, true},
      {"grinning face", 0x1f600, false},
      {"noncharacter U+1FFFF", 0x1ffff, true},
      {"unassigned before the language tags", 0xe0000, true},
      {"language tag, Cf", 0xe0001, false},
      {"the last private use", 0x10fffd, false},
      {"noncharacter U+10FFFF", 0x10ffff, true},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unassigned(c.cp), c.none);
  }
}

// Every code point against DerivedGeneralCategory.txt, the Unicode data's
// own list of every code point's general category, which the table is not
// made from: Cn and Cs.
TEST(Unassigned, AsDerivedGeneralCategory) {
  std::ifstream in("/usr/share/unicode/extracted/DerivedGeneralCategory.txt");
  if (!in) GTEST_SKIP() << "no DerivedGeneralCategory.txt (Debian package unicode-data) here";
  std::vector<bool> want(0x110000);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    // "first..last ; gc # comment" or "code ; gc # comment".
    size_t semi = line.find(';');
    if (line.empty() || line[0] == '#' || semi == std::string::npos) continue;
    char *end;
    unsigned long first = std::strtoul(line.c_str(), &end, 16), last = first;
    if (end[0] == '.' && end[1] == '.') last = std::strtoul(end + 2, nullptr, 16);
    ASSERT_LT(last, want.size()) << line;
    std::string gc = line.substr(semi + 1, line.find('#') - semi - 1);
    gc.erase(0, gc.find_first_not_of(' '));
    gc.erase(gc.find_last_not_of(' ') + 1);
    for (unsigned long c = first; c <= last; c++) want[c] = gc == "Cn" || gc == "Cs";
    lines++;
  }
  ASSERT_GT(lines, 3000);
  int mismatches = 0;
  for (char32_t cp = 0; cp < 0x110000; cp++)
    if (unassigned(cp) != want[cp] && mismatches++ < 10)
      ADD_FAILURE() << "U+" << std::hex << unsigned(cp) << ": " << unassigned(cp);
  EXPECT_EQ(mismatches, 0);
}
