// drawn.h: a text drawn in a layout's dense cells or colour, and its lines, for the tests of
// the dense forms and of the colours.
#ifndef SOBREL_TESTS_UNIT_BANNER_DRAWN_H
#define SOBREL_TESTS_UNIT_BANNER_DRAWN_H

#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/colour.h"
#include "banner/dense.h"
#include "banner/glyphs.h"
#include "glyph/glyph.h"
#include "text/split.h"

namespace test_glyphs {

using namespace sobrel;

// The text of the layout l for the text in code page 932 bytes, in form f.
inline std::string drawn(const std::string& cp932, pixels f, bool wide, const paint& p,
                         const layout& l, bool truecolor = false) {
  reset();
  mklayout("#", 1, 1, l);
  mkcells(f, "#", 1, 1, wide, p, truecolor, l);
  empty();
  lead = 0;
  walk(reinterpret_cast<const unsigned char*>(cp932.data()), static_cast<long>(cp932.size()));
  finish();
  return output();
}

inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  for (std::size_t at = 0; at < s.size();) {
    std::size_t nl = s.find('\n', at);
    v.push_back(s.substr(at, nl - at));
    at = nl + 1;
  }
  return v;
}

// Blocks of ten columns at the left, each line of the text its own.
inline constexpr layout one_line = {10, 0, 'l', false, true};

}  // namespace test_glyphs

#endif
