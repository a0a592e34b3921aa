// lines.cc: sobrel-utf8's line writer: every row of every block a line that ends in LF,
// and set and clear dots of lengths of their own (see lines.h).
#include "banner/lines.h"

#include <cstdint>
#include <cstring>

#include "banner/banner.h"
#include "banner/forms.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

// The bitmap bytes of the pending block a column at a time: row r of
// column j is bits[j][r]. A two-byte glyph takes two columns.
alignas(16) unsigned char bits[cols][rows];

// The entry of each bitmap byte b starts at dot_text + b * step.
constexpr int text_max = 16;            // bytes of a dot
constexpr int step_max = 8 * text_max;  // 128
alignas(16) char dot_text[256 * step_max];
int set_len, clear_len;  // bytes of a set dot and of a clear dot

turned block;

void bits1(int col, const unsigned char* g) { std::memcpy(bits[col], g, rows); }

void bits2(int col, const unsigned char* g) { halves(g, bits[col], bits[col + 1]); }

// The bytes stored of every entry as its row is written: all but the last
// 16 of the entry (all 16 of an entry of 16), so that a text reaches past
// them only when it has many set dots. Most bytes of real text have few:
// with ﾛ or ■ (entries of 32 bytes, texts of 8 to 24) one text in twenty
// is longer than 16 bytes.
constexpr int stored_of(int step) { return step > 16 ? step - 16 : 16; }

// Byte j of a row of the turned block, from the two 8-byte words that hold
// it: a load of each byte would spend the accesses to memory that the
// stores need, and the processor makes two a cycle.
[[gnu::always_inline]] inline unsigned byte(const std::uint64_t (&w)[2], int j) {
  int at = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 8 * (j % 8) : 56 - 8 * (j % 8);
  return w[j / 8] >> at & 255;
}

[[gnu::always_inline]] inline void words(std::uint64_t (&w)[2], const unsigned char* p) {
  std::memcpy(w, p, 16);
}

// The rows of ncols columns from p, each a line, the first bytes of every
// entry stored in turn, each where the one before it ends; start[r] is
// where row r begins, from p. Returns the end. With ncols known, as for a
// full block, the loop over the columns unrolls.
template <int step>
[[gnu::always_inline]] inline char* put_rows(char* p, int ncols, unsigned* start) {
  char* at = p;
  for (int r = 0; r < rows; r++) {
    start[r] = p - at;
    std::uint64_t b[2], len[2];
    words(b, block.bits[r]);
    words(len, block.len[r]);
    // Unrolled, each byte is a shift of a word already in a register.
#pragma GCC unroll 10
    for (int j = 0; j < ncols; j++) {
      __builtin_memcpy(p, dot_text + byte(b, j) * step, stored_of(step));
      p += byte(len, j);
    }
    *p++ = '\n';
  }
  return p;
}

// The last 16 bytes of the text of each long entry, stored to end where
// the entry does (a long text is more than 16 bytes, so that all of them
// are its own): the first bytes of every entry are in place by then, and
// the next entry starts past it. Whether an entry is long is a toss of a
// coin to the processor; this loop misses only at its ends.
template <int step>
[[gnu::always_inline]] inline void put_tails(char* at, const unsigned* start) {
  for (int q = 0; q < rows / 4; q++)
    for (auto m = block.long_entries[q]; m != 0; m &= m - 1) {
      int i = __builtin_ctzll(m), r = 4 * q + i / 16, j = i % 16;
      char* end = at + start[r] + entry_end(block.len[r], j);
      __builtin_memcpy(end - 16, dot_text + block.bits[r][j] * step + block.len[r][j] - 16, 16);
    }
}

// Writes the block's rows of con columns, each a line, and one more line
// end after a partial block; step is the size of an entry of dot_text.
// The count of columns is read once: the stores through p could reach any
// global, so that con itself would be loaded again for every row.
template <int step>
void write_block(bool partial) {
  char* p = hi;
  int ncols = con;
  turn(bits, ncols, set_len, clear_len, stored_of(step), block);
  unsigned start[rows];
  p = ncols == cols ? put_rows<step>(p, cols, start) : put_rows<step>(p, ncols, start);
  if constexpr (step > 16) put_tails<step>(hi, start);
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

void mklines(const char* text, int set, int clear) {
  // Entries step bytes apart: 8 dots of the longer text, rounded up to a
  // whole number of 16-byte moves.
  int wide = set > clear ? set : clear;
  int k = (8 * wide + 15) / 16;
  int step = 16 * k;
  for (int b = 0; b < 256; b++) {
    char* t = dot_text + b * step;
    for (int d = 0; d < 8; d++) {
      if (b & (0x80 >> d)) {
        std::memcpy(t, text, set);
        t += set;
      } else {
        std::memset(t, ' ', clear);
        t += clear;
      }
    }
  }
  set_len = set;
  clear_len = clear;
  constexpr variant forms[] = {lines<16>, lines<32>, lines<48>,  lines<64>,
                               lines<80>, lines<96>, lines<112>, lines<128>};
  current = forms[k - 1];
  // The form for this processor, where it has one of its own (forms.h).
  long past = step;
  if (variant v = form_lines(lines_form(), text, set, clear, past); v.walk != nullptr) current = v;
  // The widest block, every row of 80 dots of the longer text and an LF,
  // and the empty line, with room for the last copy to run past its end.
  block_room = rows * (cols * 8 * wide + 1) + 1 + past;
}

}  // namespace sobrel
