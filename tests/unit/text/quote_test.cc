// quote_test.cc: names in diagnostics stay one line, with no raw control, bidi control or stray
// byte.
#include "text/quote.h"

#include <gtest/gtest.h>

using namespace sobrel;

TEST(Quote, Names) {
  struct {
    const char* name;
    const char* want;
  } cases[] = {
      // Nothing to escape: the name as it is, spaces, quotes, backslashes
      // and characters beyond ASCII included; an empty name is ''.
      {"a.txt", "a.txt"},
      {"", "''"},
      {"a b\"c\\d", "a b\"c\\d"},
      {"it's", "it's"},
      {"caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97.txt",
       "caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97.txt"},  // café 漢字
      // Characters that only look odd stay: no-break space, zero-width
      // space and line separator.
      {"\xc2\xa0\xe2\x80\x8b\xe2\x80\xa8", "\xc2\xa0\xe2\x80\x8b\xe2\x80\xa8"},
      // C0 and DEL: letter escapes where C has them, octal for the rest,
      // the shown parts in single quotes around them, none empty.
      {"a\nb", "'a'$'\\n''b'"},
      {"\nb", "$'\\n''b'"},
      {"a\n", "'a'$'\\n'"},
      {"a\nb\tc", "'a'$'\\n''b'$'\\t''c'"},
      {"\a\b\t\v\f\r", "$'\\a\\b\\t\\v\\f\\r'"},
      {"\x01\x1b\x1f\x7f", "$'\\001\\033\\037\\177'"},
      // C1 controls, each both of its UTF-8 bytes in octal: U+0080, the
      // CSI U+009B, U+009F.
      {"x\xc2\x80\xc2\x9b\xc2\x9fy", "'x'$'\\302\\200\\302\\233\\302\\237''y'"},
      // The bidi controls: U+061C, U+200E, U+200F, U+202A, U+202E, U+2066
      // and U+2069; the characters beside them (U+200D, U+202F, U+2065,
      // U+206A) are shown.
      {"\xe2\x80\xae"
       "evil.txt",
       "$'\\342\\200\\256''evil.txt'"},
      {"\xd8\x9c", "$'\\330\\234'"},
      {"\xe2\x80\x8e\xe2\x80\x8f", "$'\\342\\200\\216\\342\\200\\217'"},
      {"\xe2\x80\xaa", "$'\\342\\200\\252'"},
      {"\xe2\x81\xa6"
       "a\xe2\x81\xa9",
       "$'\\342\\201\\246''a'$'\\342\\201\\251'"},
      {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // Bytes that are not UTF-8, each in octal: a Shift_JIS name (表.txt,
      // whose trail byte 0x5C is a backslash), a stray byte, a character
      // cut short, an overlong form, a surrogate; the valid characters
      // around them are shown.
      {"\x95\x5c.txt", "$'\\225''\\.txt'"},
      {"\xff", "$'\\377'"},
      {"\xe3\x81", "$'\\343\\201'"},
      {"\xc0\xaf", "$'\\300\\257'"},
      {"\xed\xa0\x80", "$'\\355\\240\\200'"},
      {"\xe3\x81\xe3\x81\x82", "$'\\343\\201''\xe3\x81\x82'"},  // あ after a cut one
      // A single quote in a quoted name stands outside the quotes as \'.
      {"it's\n", "'it'\\''s'$'\\n'"},
      {"'\n", "\\'$'\\n'"},
      {"\n'", "$'\\n'\\'"},
      {"\"\\\n", "'\"\\'$'\\n'"},
  };
  for (auto& c : cases)
    EXPECT_STREQ(quote(c.name), c.want) << "name " << testing::PrintToString(c.name);
}
