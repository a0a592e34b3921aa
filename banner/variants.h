// variants.h: the rules of the block, shared by every variant of print_ptn
// and both commands' writers, and the scan loop over each variant.
#ifndef SOBREL_BANNER_VARIANTS_H
#define SOBREL_BANNER_VARIANTS_H

#include "banner/banner.h"
#include "glyph/glyph.h"
#include "text/split.h"

namespace sobrel {

// A variant of print_ptn, the scan loop that calls it, and the writer of
// its partial block, which the end of the input calls.
struct variant {
  void (*print_ptn)();
  void (*walk)(const unsigned char* p, long n);
  void (*partial)();
};

// The variant for the current display character, set by mkdots or
// mklines; walk calls the scan loop of this one.
extern variant current;

// The room kept free in the output buffer behind hi for the block being
// built, for the widest dots of the current variant: set by mkdots or
// mklines.
extern long block_room;

// A layer puts the 16 rows of a glyph from g (bytes a row as the glyph
// has columns) into the block at its first column, col.
using layer = void (*)(int col, const unsigned char* g);

// A block writer: print or pr, or their forms in lines (lines.cc).
using writer = void (*)();

// The rules of the block, the same for every variant and both commands:
// print_ptn over lay1, which lays a single-byte glyph (one column), and
// lay2, which lays a two-byte glyph (two columns). A block of ten columns
// is written in the full form by full; a two-byte glyph that does not
// fit beside nine columns pushes the block out in the partial form, by
// partial, and starts the next one.
template <layer lay1, layer lay2, writer partial, writer full>
inline void compose() {
  if (code[0] == 0) {
    lay1(con, buff + 2);
    con += 1;
  } else {
    if (con + 2 > cols) partial();
    lay2(con, buff + 2);
    con += 2;
  }
  if (con == cols) full();
}

// The scan loop over the variant of print_ptn above: for every character
// read_ptn and then that variant, with everything they call flattened
// into the loop, so that nothing is called through a pointer and what the
// scan knows of a character (one byte or two) serves the fetch and the
// composer alike. Flattening reaches only the bodies in the same
// translation unit: each command's core is one (core.cc).
template <layer lay1, layer lay2, writer partial, writer full>
[[gnu::flatten]] inline void walk_with(const unsigned char* p, long len) {
  split(
      p, len, [](unsigned char c0, unsigned char c1) __attribute__((always_inline, flatten)) {
        code[0] = c0;
        code[1] = c1;
        read_ptn();
        compose<lay1, lay2, partial, full>();
      });
}

// All three for the layers and writers.
template <layer lay1, layer lay2, writer partial, writer full>
inline constexpr variant variant_of{compose<lay1, lay2, partial, full>,
                                    walk_with<lay1, lay2, partial, full>, partial};

}  // namespace sobrel

#endif
