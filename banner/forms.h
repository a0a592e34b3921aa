// forms.h: the shape of print_ptn, shared by its forms for each instruction set.
#ifndef SOBREL_FORMS_H
#define SOBREL_FORMS_H

#include "banner.h"
#include "glyph.h"

namespace sobrel {

using form = void (*)();

// For every byte i of the display text of a dot row, chr[i % n] ^ ' ', n
// being the bytes of a dot (1, 2 or 4; 32 is a multiple of each). A set
// dot is space ^ flip, a clear one space. Set by mkdots.
extern unsigned char flip[32];

// The fastest form of print_ptn for dots of n bytes that this build and
// this processor have beyond the dots table, or nullptr.
form fast_form(int n);

// The AVX2 forms, for a processor that has AVX2, or nullptr (for an n
// without one, or in a build without them). Call it only after checking.
form avx2_form(int n);

namespace {

// A layer puts the 16 rows of a glyph from g (bytes a row as the glyph
// has columns) into the block at its column, at; a row is a row of the
// block below the last.
using layer = void (*)(char* at, const unsigned char* g);

// print_ptn over lay1, which lays a single-byte glyph (one column), and
// lay2, which lays a two-byte glyph (two columns), for dots of n bytes.
template <int n, layer lay1, layer lay2>
void compose() {
  if (code[0] == 0) {
    lay1(hi + con * 8 * n, buff + 2);
    con += 1;
  } else {
    // A two-byte glyph that does not fit beside nine columns pushes the
    // block out and starts the next one.
    if (con + 2 > cols) print();
    lay2(hi + con * 8 * n, buff + 2);
    con += 2;
  }
  if (con == cols) pr();
}

}  // namespace
}  // namespace sobrel

#endif
