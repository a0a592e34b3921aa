// lines.cc: blocks in lines, as the UTF-8 companion writes them: every row
// of every block a line that ends in LF, and set and clear dots of lengths
// of their own.
#include <cstring>

#include "banner/banner.h"
#include "banner/variants.h"
#include "out/out.h"

namespace sobrel {

namespace {

// The bitmap bytes of the pending block a column at a time: row r of
// column j is bits[j][r]. A two-byte glyph takes two columns. The rows
// are written out when the block is, in one pass, since a row's length
// depends on every glyph in it.
alignas(16) unsigned char bits[cols][rows];

// The text of the eight dots of each bitmap byte b starts at
// dot_text + b * step, and dot_len[b] is its length: set dots are the display
// text, clear dots as many spaces as it takes columns. Every entry is
// copied whole, step bytes, wherever it goes, and the next text starts
// dot_len[b] bytes on, so that a copy is of a fixed size.
constexpr int text_max = 16;            // bytes of a dot
constexpr int step_max = 8 * text_max;  // 128
alignas(16) char dot_text[256 * step_max];
unsigned char dot_len[256];

void bits1(int col, const unsigned char* g) { std::memcpy(bits[col], g, rows); }

void bits2(int col, const unsigned char* g) { halves(g, bits[col], bits[col + 1]); }

// Puts the text of bitmap byte b at p and returns where the next text
// goes. All but the last 16 bytes of the entry are copied always; the last
// 16 only when the text reaches into them. Stores are what the writer
// spends its time on, and most bytes of real text have few set dots: with
// ﾛ or ■ (entries of 32 bytes, texts of 8 to 24) the second store is
// needed for one byte in twenty, so that the branch is mostly foreseen.
template <int step>
[[gnu::always_inline]] inline char* put(char* p, unsigned b) {
  const char* t = dot_text + b * step;
  int len = dot_len[b];
  if constexpr (step > 16) __builtin_memcpy(p, t, step - 16);
  if (step == 16 || __builtin_expect(len > step - 16, 0))
    __builtin_memcpy(p + step - 16, t + step - 16, 16);
  return p + len;
}

// The rows of n columns from p, each a line; returns the end. With n
// known, as for a full block, the loop over the columns unrolls.
template <int step>
[[gnu::always_inline]] inline char* put_rows(char* p, int n) {
  for (int r = 0; r < rows; r++) {
    for (int j = 0; j < n; j++) p = put<step>(p, bits[j][r]);
    *p++ = '\n';
  }
  return p;
}

// Writes the block's rows of con columns, each a line, and one more line
// end after a partial block; step is the size of an entry of dot_text.
// The count of columns is read once: the stores through p could reach any
// global, so that con itself would be loaded again for every row.
template <int step>
void write_block(bool partial) {
  char* p = hi;
  int n = con;
  p = n == cols ? put_rows<step>(p, cols) : put_rows<step>(p, n);
  if (partial) *p++ = '\n';
  con = 0;
  hi = ready(p - hi, block_room);
}

template <int step>
void partial() {
  write_block<step>(true);
}

template <int step>
void full() {
  write_block<step>(false);
}

template <int step>
constexpr variant lines = variant_of<bits1, bits2, partial<step>, full<step>>;

}  // namespace

void mklines(const char* set, int n, int clear) {
  // Entries step bytes apart: 8 dots of the longer text, rounded up to a
  // whole number of 16-byte moves.
  int wide = n > clear ? n : clear;
  int k = (8 * wide + 15) / 16;
  int step = 16 * k;
  for (int b = 0; b < 256; b++) {
    char* t = dot_text + b * step;
    for (int d = 0; d < 8; d++) {
      if (b & (0x80 >> d)) {
        std::memcpy(t, set, n);
        t += n;
      } else {
        std::memset(t, ' ', clear);
        t += clear;
      }
    }
    dot_len[b] = t - (dot_text + b * step);
  }
  constexpr variant forms[] = {lines<16>, lines<32>, lines<48>,  lines<64>,
                               lines<80>, lines<96>, lines<112>, lines<128>};
  current = forms[k - 1];
  // The widest block, every row of 80 dots of the longer text and an LF,
  // and the empty line, with room for the last copy to run past its end.
  block_room = rows * (cols * 8 * wide + 1) + 1 + step;
}

}  // namespace sobrel
