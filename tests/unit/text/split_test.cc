// split_test.cc: the split of DOS text into characters, a lead byte waiting between pieces.
#include "text/split.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
