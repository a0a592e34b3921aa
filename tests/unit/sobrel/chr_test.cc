// chr_test.cc: sobrel's display argument, and the clear dot that goes with it.
#include "sobrel/chr.h"

#include <gtest/gtest.h>

#include "banner/banner.h"

using namespace sobrel;

// Calls setchr on each argument, then reads back chr and space, where space has one blank per byte
// of chr.
TEST(Chr, DisplayArgument) {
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
    // The refused row has null for both strings, so comparing them would fail.
    if (!c.ok) continue;
    EXPECT_STREQ(chr, c.chr);
    EXPECT_STREQ(space, c.space);
  }
}
