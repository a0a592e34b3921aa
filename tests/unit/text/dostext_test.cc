// dostext_test.cc: DOS text from raw bytes, CRs dropped and a Ctrl-Z ending it.
#include "text/dostext.h"

#include <gtest/gtest.h>

#include <string>

using namespace sobrel;

// Runs dostext in place over each input and checks the text it keeps and whether a Ctrl-Z ended
// it.
TEST(DosText, CrsAndCtrlZ) {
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
    // The conversion overwrites its buffer, so it works on a copy.
    std::string p = c.in;
    bool ended = false;
    long n = dostext(reinterpret_cast<unsigned char*>(p.data()), p.size(), ended);
    // Only the first n bytes are text: "A\r\x1a\r" gives n = 1, and the rest of p is not compared.
    EXPECT_EQ(p.substr(0, n), c.want);
    EXPECT_EQ(ended, c.ended);
  }
}
