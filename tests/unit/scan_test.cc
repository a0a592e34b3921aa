// scan_test.cc: the split of DOS text into characters and the display argument.
#include "scan.h"

#include <gtest/gtest.h>

#include <cstring>

#include "banner.h"
#include "dostext.h"
#include "scan_stubs.h"

using namespace sobrel;

namespace {

// Walks the pieces one after the other, then ends the input. Returns the
// pairs handed on, "LLTT" each, checking that each went first to read_ptn
// and then to print_ptn.
std::string scan(std::initializer_list<std::string> pieces) {
  calls.clear();
  con = 0;
  for (auto& p : pieces) walk(reinterpret_cast<const unsigned char*>(p.data()), p.size());
  finish();
  std::string got;
  for (std::size_t i = 0; i < calls.size(); i++) {
    if (calls[i] == "end") {
      got += i + 1 == calls.size() ? "|" : "|?";
      continue;
    }
    EXPECT_EQ(calls[i][0], 'r');
    if (i + 1 < calls.size()) {
      EXPECT_EQ(calls[i + 1], std::string("p").append(calls[i], 1));
    }
    got += calls[i].substr(1) + " ";
    i++;
  }
  return got;
}

}  // namespace

TEST(Scan, Characters) {
  using namespace std::string_literals;
  struct {
    const char* name;
    std::initializer_list<std::string> in;
    std::string want;  // pairs, then "|" for the final partial block
  } cases[] = {
      {"line ends are not drawn", {"AB\nCD\n"}, "0041 0042 0043 0044 |"},
      {"empty input", {""}, ""},
      {"only line ends", {"\n\n\n"}, ""},
      {"lead bytes", {"\x81\x40\x9f\xfc\xe0\x40\xfc\xfc\xf0\x40"}, "8140 9ffc e040 fcfc f040 |"},
      {"single bytes",
       {"\x80\xa0\xdf\xfd\xfe\xff\t "},
       "0080 00a0 00df 00fd 00fe 00ff 0009 0020 |"},
      {"a lead byte takes the line end", {"\x88\nA"}, "880a 0041 |"},
      {"a lead byte takes a NUL", {"\x88"s + '\0' + "A"}, "8800 0041 |"},
      {"a NUL hides nothing", {"A"s + '\0' + "B"}, "0041 0000 0042 |"},
      {"a lead byte at the end of the input", {"A\x88"}, "0041 8800 |"},
      {"the last byte without a line end", {"AB"}, "0041 0042 |"},
      {"a pair across two pieces",
       {"A\x88",
        "\x9f"
        "B"},
       "0041 889f 0042 |"},
      {"a second byte that is a lead byte", {"\x88\x88\x88"}, "8888 8800 |"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scan(c.in), c.want);
  }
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
