// tables.cc: lookups in the generated code page 932, width, visibility and assignment tables.
#include "utf8/tables.h"

#include <algorithm>
#include <iterator>

namespace sobrel {

// The code page table, declared in tables.h, whose declarations give it
// external linkage.
#include "utf8/cp932.inc"

static_assert(sizeof cp932_index == 0x110000 / 256, "an index entry for every page of Unicode");

namespace {
#include "utf8/invisible.inc"
#include "utf8/unassigned.inc"
#include "utf8/width.inc"
}  // namespace

int columns(char32_t cp) {
  // The first range that ends at or after cp; cp is wide if it starts there.
  auto r = std::lower_bound(std::begin(wide_ranges), std::end(wide_ranges), cp,
                            [](const char32_t(&w)[2], char32_t c) { return w[1] < c; });
  return r != std::end(wide_ranges) && (*r)[0] <= cp ? 2 : 1;
}

bool ambiguous(char32_t cp) {
  auto r = std::lower_bound(std::begin(ambiguous_ranges), std::end(ambiguous_ranges), cp,
                            [](const char32_t(&w)[2], char32_t c) { return w[1] < c; });
  return r != std::end(ambiguous_ranges) && (*r)[0] <= cp;
}

bool invisible(char32_t cp) {
  // The first range that ends at or after cp, as in columns.
  auto r = std::lower_bound(std::begin(invisible_ranges), std::end(invisible_ranges), cp,
                            [](const char32_t(&w)[2], char32_t c) { return w[1] < c; });
  return r != std::end(invisible_ranges) && (*r)[0] <= cp;
}

bool unassigned(char32_t cp) {
  auto r = std::lower_bound(std::begin(unassigned_ranges), std::end(unassigned_ranges), cp,
                            [](const char32_t(&w)[2], char32_t c) { return w[1] < c; });
  return r != std::end(unassigned_ranges) && (*r)[0] <= cp;
}

}  // namespace sobrel
