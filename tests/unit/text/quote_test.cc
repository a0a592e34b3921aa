// quote_test.cc: file names in diagnostics stay on one line and carry no raw control byte.
#include "text/quote.h"

#include <gtest/gtest.h>

using namespace sobrel;

TEST(Quote, Names) {
  struct {
    const char* name;
    const char* want;
  } cases[] = {
      // No control byte: the name as it is, spaces, quotes and
      // backslashes included.
      {"a.txt", "a.txt"},
      {"", ""},
      {"a b\"c\\d", "a b\"c\\d"},
      {"\x95\x5c.txt", "\x95\x5c.txt"},  // 表.txt
      // Otherwise quoted, with letter escapes where C has them and octal
      // for the others; a quote and a backslash are escaped then.
      {"a\nb", "\"a\\nb\""},
      {"\a\b\t\v\f\r", "\"\\a\\b\\t\\v\\f\\r\""},
      {"\x01\x1b\x1f\x7f", "\"\\001\\033\\037\\177\""},
      {"\"\\\n", "\"\\\"\\\\\\n\""},
      // A Shift_JIS pair passes whole, its trail byte 0x5C too; a lead
      // byte without a trail after it is a byte like any other.
      {"\x95\x5c\n", "\"\x95\x5c\\n\""},
      {"\x95\n\\", "\"\x95\\n\\\\\""},
      {"\xff\x5c\n", "\"\xff\\\\\\n\""},
  };
  for (auto& c : cases)
    EXPECT_STREQ(quote(c.name), c.want) << "name " << testing::PrintToString(c.name);
}
