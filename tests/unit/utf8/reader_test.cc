// reader_test.cc: convert() over texts cut into pieces at every offset.
#include "utf8/reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/reports.h"

namespace fuzz_reports {

std::ostream& operator<<(std::ostream& os, const report& r) {
  return os << "U+" << std::hex << unsigned(r.cp) << std::dec << " at line " << r.line << " offset "
            << r.offset;
}

}  // namespace fuzz_reports

namespace {

using namespace sobrel;
using fuzz_reports::report;

// What the conversion of a whole text gave, and where it ended.
struct result {
  std::string out;
  std::vector<report> reports;
  stop why;
  long long line, offset;
};

// Converts text in pieces of the given sizes, the last with last true.
// Each piece is a copy of its own, so that a read past its end shows
// under the sanitizers; the output of each call has the n + 3 bytes that
// reader.h asks for and no more.
result run(const std::string& text, const std::vector<long>& sizes) {
  start_text(fuzz_reports::lacking);
  fuzz_reports::got.clear();
  result r;
  long at = 0;
  for (size_t i = 0; i < sizes.size(); i++) {
    long n = sizes[i];
    // One byte more than the piece, so that an empty piece has a pointer.
    std::vector<unsigned char> in(text.begin() + at, text.begin() + at + n);
    in.push_back(0);
    std::vector<unsigned char> to(n + 3);
    long m = convert(in.data(), n, to.data(), i + 1 == sizes.size());
    EXPECT_GE(m, 0);
    EXPECT_LE(m, n + 3);
    r.out.append(to.begin(), to.begin() + m);
    at += n;
  }
  r.reports = fuzz_reports::got;
  const auto& rd = *state_of<reader_state>;
  r.why = rd.stopped;
  r.line = rd.in_line;
  r.offset = rd.in_offset;
  return r;
}

// Each text is converted whole, in two pieces cut at every offset, and
// byte by byte followed by an empty last piece; every way must give the
// same. The code page 932 bytes are those of Python's cp932 codec, but
// for the language tag, which glibc's iconv (the source of the table)
// drops and Python refuses; a character that code page 932 lacks, or of
// its user-defined area, is the geta mark 0x81 0xAC and a report at its
// first byte (reader.h).
TEST(Convert, EverySplit) {
  struct {
    const char* what;
    std::string in;
    std::string out;
    std::vector<report> reports;
    stop why;
    long long line, offset;  // where the reader ends
  } cases[] = {
      {"a byte-order mark, kana, CR LF, a sign of two bytes and half-width katakana",
       "\xef\xbb\xbf"              // BOM
       "\xe3\x81\x82\xe3\x81\x84"  // あい
       "\r\n"
       "\xc3\x97"       // ×
       "A\xef\xbd\xb1"  // Aｱ
       "\r\n",
       "\x82\xa0\x82\xa2\n\x81\x7e"
       "A\xb1\n",
       {},
       stop::none,
       3,
       19},
      {"characters that code page 932 lacks, of two, three and four bytes",
       "a\xc3\xa9\n"       // é
       "\xee\x80\x80"      // U+E000, the user-defined area
       "\xf0\x9f\x98\x80"  // an emoji
       "\xef\xbb\xbf"      // a byte-order mark, not at the start
       "b",
       "a\x81\xac\n\x81\xac\x81\xac\x81\xac"
       "b",
       {{0xe9, 1, 1}, {0xe000, 2, 4}, {0x1f600, 2, 7}, {0xfeff, 2, 11}},
       stop::none,
       2,
       15},
      {"a byte-order mark after a CR is not at the start",
       "\r\xef\xbb\xbf",
       "\x81\xac",
       {{0xfeff, 1, 1}},
       stop::none,
       1,
       4},
      {"a byte-order mark alone", "\xef\xbb\xbf", "", {}, stop::none, 1, 3},
      {"a language tag between two kanji, drawn as nothing",
       "\xe6\xbc\xa2"      // 漢
       "\xf3\xa0\x81\x81"  // TAG LATIN CAPITAL LETTER A
       "\xe5\xad\x97",     // 字
       "\x8a\xbf\x8e\x9a",
       {},
       stop::none,
       1,
       10},
      {"a bad byte stops the text, and what follows is neither drawn nor reported",
       "\xe3\x81\x82\n"  // あ
       "\xff"
       "\xf0\x9f\x98\x80"  // an emoji
       "A",
       "\x82\xa0\n",
       {},
       stop::invalid,
       2,
       4},
      {"a character broken off by an ASCII byte",
       "A\xe3\x81"
       "B",
       "A",
       {},
       stop::invalid,
       1,
       1},
      {"a character cut short by the end of the text",
       "\xe3\x81\x82"   // あ
       "\xf0\x9f\x98",  // three of an emoji's four bytes
       "\x82\xa0",
       {},
       stop::cut,
       1,
       3},
      {"an empty text", "", "", {}, stop::none, 1, 0},
  };
  for (auto& t : cases) {
    SCOPED_TRACE(t.what);
    long n = t.in.size();
    std::vector<std::vector<long>> ways = {{n}};
    for (long k = 0; k <= n; k++) ways.push_back({k, n - k});
    std::vector<long> bytes(n, 1);
    bytes.push_back(0);
    ways.push_back(bytes);
    for (auto& w : ways) {
      std::string how = w.size() == 1   ? "in one piece"
                        : w.size() == 2 ? "cut at " + std::to_string(w[0])
                                        : "byte by byte";
      SCOPED_TRACE(how);
      result r = run(t.in, w);
      EXPECT_EQ(r.out, t.out);
      EXPECT_EQ(r.reports, t.reports);
      EXPECT_EQ(int(r.why), int(t.why));
      EXPECT_EQ(r.line, t.line);
      EXPECT_EQ(r.offset, t.offset);
    }
  }
}

// The characters left to the driver carry their own line and byte offset
// from the piece that left them, however the text is cut: those of every
// character (each line end on the line it ends; no CR, no byte-order mark
// at the start), and those of the characters that code page 932 lacks,
// which are where the reader reports them when it keeps them (the table
// of EverySplit).
TEST(Convert, OwnedCharsCarryTheirPlace) {
  const std::string text =
      "\xef\xbb\xbf"      // a byte-order mark, dropped
      "a\xc3\xa9\r\n"     // é
      "\xee\x80\x80"      // U+E000
      "\xf0\x9f\x98\x80"  // an emoji
      "\nb";
  std::vector<report> every = {{'a', 1, 3},      {0xe9, 1, 4},  {'\n', 1, 7}, {0xe000, 2, 8},
                               {0x1f600, 2, 11}, {'\n', 2, 15}, {'b', 3, 16}};
  std::vector<report> lacking = {{0xe9, 1, 4}, {0xe000, 2, 8}, {0x1f600, 2, 11}};
  long n = text.size();
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "every character" : "those that code page 932 lacks");
    own_chars([](char32_t) { return true; }, all);
    for (long k = 0; k <= n; k++) {
      SCOPED_TRACE("cut at " + std::to_string(k));
      start_text(fuzz_reports::lacking);
      fuzz_reports::got.clear();
      std::vector<report> got;
      for (auto [at, size] : {std::pair<long, long>{0, k}, {k, n - k}}) {
        std::vector<unsigned char> to(size + 3);
        convert(reinterpret_cast<const unsigned char*>(text.data()) + at, size, to.data(),
                at + size == n);
        for (long i = 0; i < nowned; i++)
          got.push_back({owned[i].cp, owned_line + owned[i].line, owned_offset + owned[i].offset});
      }
      EXPECT_EQ(got, all ? every : lacking);
      EXPECT_TRUE(fuzz_reports::got.empty());
    }
  }
  own_chars(nullptr, false);
}

}  // namespace
