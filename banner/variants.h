// variants.h: the rules of the block, shared by every variant of print_ptn
// and both commands' writers, and the scan loop over each variant.
#ifndef SOBREL_BANNER_VARIANTS_H
#define SOBREL_BANNER_VARIANTS_H

#include "banner/banner.h"
#include "glyph/glyph.h"
#include "text/split.h"

namespace sobrel {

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

// The rule of the block over widths in any unit, columns or dots: a glyph
// of w that does not fit beside the used ones of a block of room pushes
// the block out, by partial, before lay puts it at used; a block that is
// then exactly full is written by full, unless the layout holds its blocks
// (hold), whose next glyph that does not fit ends it. check is false where
// the glyph always fits, so that no test is made.
template <writer partial, writer full, bool hold, bool check, class Lay>
[[gnu::always_inline]] inline void by_rule(int w, int& used, int room, Lay lay) {
  if constexpr (check)
    if (used + w > room) partial();
  lay(used);
  used += w;
  if constexpr (!hold)
    if (used == room) full();
}

// The rules of the block, the same for every variant and both commands:
// print_ptn over lay1, which lays a single-byte glyph (one column), and
// lay2, which lays a two-byte glyph (two columns). A block of block_cols
// columns is written in the full form by full; a two-byte glyph that does
// not fit beside the columns used pushes the block out in the partial
// form, by partial, and starts the next one. A layout that holds its
// blocks (hold) writes none when it is full: the next glyph that does not
// fit ends it, by partial, which is then where the block breaks.
template <layer lay1, layer lay2, writer partial, writer full, bool hold>
inline void compose() {
  if (code[0] == 0)
    by_rule<partial, full, hold, hold>(1, con, block_cols, [](int col) { lay1(col, buff + 2); });
  else
    by_rule<partial, full, hold, true>(2, con, block_cols, [](int col) { lay2(col, buff + 2); });
}

// The scan loop over the variant of print_ptn above: for every character
// read_ptn and then that variant, with everything they call flattened
// into the loop, so that nothing is called through a pointer and what the
// scan knows of a character (one byte or two) serves the fetch and the
// composer alike. A line end of the text calls line, when there is one.
// Flattening reaches only the bodies in the same translation unit: each
// command's core is one (core.cc). The loop is nearly all of sobrel's
// time, and where it fell among the processor's 64-byte lines of code
// moved that time by 3 % when code before it changed: it starts on a line.
template <layer lay1, layer lay2, writer partial, writer full, bool hold, writer line>
[[gnu::flatten, gnu::aligned(64)]] inline void walk_with(const unsigned char* p, long len) {
  split(
      p, len, [](unsigned char c0, unsigned char c1) __attribute__((always_inline, flatten)) {
        code[0] = c0;
        code[1] = c1;
        read_ptn();
        compose<lay1, lay2, partial, full, hold>();
      },
      []() __attribute__((always_inline)) { line(); });
}

// What a line end does in the composer's blocks: nothing.
inline void no_line() {}

// All four for the layers and writers: the blocks of the composer's
// rules (variant_of), or those of a layout that holds its blocks and ends
// them at the width by at_width, and at a line end and at the end of the
// text by at_end, whose whole block is written by whole
// (held_variant_of).
template <layer lay1, layer lay2, writer partial, writer full>
inline constexpr variant variant_of{compose<lay1, lay2, partial, full, false>,
                                    walk_with<lay1, lay2, partial, full, false, no_line>, partial,
                                    full};

template <layer lay1, layer lay2, writer at_width, writer at_end, writer line, writer whole>
inline constexpr variant held_variant_of{compose<lay1, lay2, at_width, at_end, true>,
                                         walk_with<lay1, lay2, at_width, at_end, true, line>,
                                         at_end, whole};

}  // namespace sobrel

#endif
