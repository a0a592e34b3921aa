// scan_test.cc: the split of DOS text into characters, the end of the input and the display
// argument.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "banner/banner.h"
#include "out/out.h"
#include "sink.h"
#include "sobrel/chr.h"
#include "text/dostext.h"
#include "text/split.h"

using namespace sobrel;

namespace {

// Splits the pieces one after the other, as the composer's scan loops
// do. Returns the pairs handed on, "LLTT " each, and "+LL" for a lead
// byte still waiting for its second byte at the end.
std::string scan(std::initializer_list<std::string> pieces) {
  lead = 0;
  std::string got;
  for (auto& p : pieces)
    split(reinterpret_cast<const unsigned char*>(p.data()), p.size(),
          [&got](unsigned char c0, unsigned char c1) {
            char s[8];
            std::snprintf(s, sizeof s, "%02x%02x ", c0, c1);
            got += s;
          });
  if (lead != 0) {
    char s[8];
    std::snprintf(s, sizeof s, "+%02x", lead);
    got += s;
  }
  lead = 0;
  return got;
}

// What the tool writes for the pieces, walked one after the other
// through the composer's scan loop, then the end of the input.
std::string banner(std::initializer_list<std::string> pieces) {
  EXPECT_TRUE(setchr("#"));
  flush();
  empty();
  sunk.clear();
  sink_errno = 0;
  werr = 0;
  lead = 0;
  for (auto& p : pieces) walk(reinterpret_cast<const unsigned char*>(p.data()), p.size());
  finish();
  flush();
  return sunk;
}

}  // namespace

TEST(Scan, Characters) {
  using namespace std::string_literals;
  struct {
    const char* name;
    std::initializer_list<std::string> in;
    std::string want;  // pairs, then "+" and a lead byte left waiting
  } cases[] = {
      {"line ends are not drawn", {"AB\nCD\n"}, "0041 0042 0043 0044 "},
      {"empty input", {""}, ""},
      {"only line ends", {"\n\n\n"}, ""},
      {"lead bytes", {"\x81\x40\x9f\xfc\xe0\x40\xfc\xfc\xf0\x40"}, "8140 9ffc e040 fcfc f040 "},
      {"single bytes", {"\x80\xa0\xdf\xfd\xfe\xff\t "}, "0080 00a0 00df 00fd 00fe 00ff 0009 0020 "},
      {"a lead byte takes the line end", {"\x88\nA"}, "880a 0041 "},
      {"a lead byte takes a NUL", {"\x88"s + '\0' + "A"}, "8800 0041 "},
      {"a NUL hides nothing", {"A"s + '\0' + "B"}, "0041 0000 0042 "},
      {"a lead byte at the end of the input", {"A\x88"}, "0041 +88"},
      {"the last byte without a line end", {"AB"}, "0041 0042 "},
      {"a pair across two pieces",
       {"A\x88",
        "\x9f"
        "B"},
       "0041 889f 0042 "},
      {"a pair across an empty piece", {"A\x88", "", "\x9f"}, "0041 889f "},
      {"a second byte that is a lead byte", {"\x88\x88\x88"}, "8888 +88"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scan(c.in), c.want);
  }
}

// At the end of the input a waiting lead byte is drawn with a second
// byte of 0, and the partial block is written: the same bytes as the
// text with that NUL, and as the same text walked in one piece.
TEST(Scan, EndOfInput) {
  using namespace std::string_literals;
  EXPECT_EQ(banner({"A\x88"}), banner({"A\x88"s + '\0'}));
  EXPECT_EQ(banner({"A\x88", "\x9f", "BC\x81"}), banner({"A\x88\x9f"
                                                         "BC\x81"s +
                                                         '\0'}));
  EXPECT_EQ(banner({"\n\n"}), "");
  // Two columns: 16 rows of 16 dots and CR LF each, then CR LF.
  EXPECT_EQ(banner({"AB"}).size(), 16u * (16 + 2) + 2);
}

TEST(Scan, DisplayArgument) {
  struct {
    const char* arg;
    bool ok;
    const char* chr;
    const char* space;
  } cases[] = {
      {"", true, "\xdb", " "},
      {"*", true, "*", " "},
      {"\x81\xa1", true, "\x81\xa1", "  "},  // ■
      {"abcd", true, "abcd", "    "},
      {"abcde", false, nullptr, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.arg);
    ASSERT_EQ(setchr(c.arg), c.ok);
    if (!c.ok) continue;
    EXPECT_STREQ(chr, c.chr);
    EXPECT_STREQ(space, c.space);
  }
}

TEST(Scan, DosText) {
  using namespace std::string_literals;
  struct {
    const char* name;
    std::string in;
    std::string want;
    bool ended;
  } cases[] = {
      {"CRs dropped wherever they stand", "\rA\r\nB\r\r", "A\nB", false},
      {"only CRs", "\r\r\r", "", false},
      {"a Ctrl-Z ends the text",
       "AB\n\x1a"
       "CD\x1a",
       "AB\n", true},
      {"a Ctrl-Z first", "\x1a\rA", "", true},
      {"a CR before the Ctrl-Z", "A\r\x1a\r", "A", true},
      {"NULs and high bytes kept", "\0\x88\r\x9f\xff"s, "\0\x88\x9f\xff"s, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string p = c.in;
    bool ended = false;
    long n = dostext(reinterpret_cast<unsigned char*>(p.data()), p.size(), ended);
    EXPECT_EQ(p.substr(0, n), c.want);
    EXPECT_EQ(ended, c.ended);
  }
}
