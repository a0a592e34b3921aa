// dl_test.cc: the binder of the libraries opened at run time, over the C library itself, a
// library that is not there and a function that no library has.
#include "output/dl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace sobrel;

namespace {

// Every pointer is set to the library's own function, which then runs.
TEST(Dl, BindsEveryFunction) {
  std::size_t (*len)(const char*) = nullptr;
  int (*cmp)(const char*, const char*) = nullptr;
  const dl_binding list[] = {{"strlen", &len}, {"strcmp", &cmp}};
  const char* why = nullptr;
  ASSERT_EQ(dl_bind("libc.so.6", list, why), dl_result::bound);
  ASSERT_NE(len, nullptr);
  ASSERT_NE(cmp, nullptr);
  EXPECT_EQ(len("sobrel"), 6u);
  EXPECT_EQ(cmp("a", "a"), 0);
}

// A library that is not there is absent, with the loader's reason, which
// names it; one that lacks a function names the first it lacks, and sets
// none of the pointers after it.
TEST(Dl, SaysWhatIsMissing) {
  void (*f)() = nullptr;
  const dl_binding one[] = {{"strlen", &f}};
  const char* why = nullptr;
  EXPECT_EQ(dl_bind("libsobrel-none.so.0", one, why), dl_result::absent);
  ASSERT_NE(why, nullptr);
  EXPECT_NE(std::string(why).find("libsobrel-none.so.0"), std::string::npos) << why;

  void (*g)() = nullptr;
  const dl_binding list[] = {{"sobrel_no_such_function", &f}, {"strlen", &g}};
  why = nullptr;
  EXPECT_EQ(dl_bind("libc.so.6", list, why), dl_result::lacking);
  ASSERT_NE(why, nullptr);
  EXPECT_STREQ(why, "sobrel_no_such_function");
  EXPECT_EQ(g, nullptr);
}

}  // namespace
