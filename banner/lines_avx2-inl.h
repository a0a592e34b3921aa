// lines_avx2-inl.h: sobrel-utf8's rows with AVX2 for display texts of 3 or 4 bytes a dot (ﾛ, ■, an
// emoji), every entry one 32-byte store (see forms.h).
//
// With w bytes the longer of the set and the clear bytes of a dot, an
// entry is at most 8 w bytes, and for w of 3 or 4 at most 32: one 32-byte
// load and store holds it whole, so that no entry is long and none is
// finished after the rows, where the SSE2 form stores 16 bytes of every
// entry and the rest of one in twenty after the rows. Other widths gain
// nothing from the wider store and take the SSE2 form.
//
// Every function that uses these instructions is marked with them, and is
// reached only through form_lines once runs(avx2) has said that the
// processor has them (forms_x86.cc). This file is a part of core.cc, which
// includes it after lines.cc, and does not compile alone: it uses
// lines.cc's names, whose pending block, entries and layers it writes.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "banner/banner.h"
#include "banner/forms.h"
#include "banner/lines.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

// The rows of ncols columns of the block turned to rows in b from p, each
// a line, an entry of dot_text (32 bytes apart) stored whole where the one
// before it ends; returns the end. The bitmap bytes and lengths of a row
// are two words each, shifted down a byte an entry. With ends, the last
// entry of a row comes from ended. The rows come from registers, not
// from a turned block in memory: each row's loads, 8 bytes of a 16-byte
// store made just before, waited for the store.
template <bool ends>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) char* put_whole(
    char* p, int ncols, const __m128i (&b)[rows]) {
  auto& ls = *state_of<lines_state>;
  const __m128i low = _mm_set1_epi8(0x0f),
                lut = _mm_load_si128(reinterpret_cast<const __m128i*>(ls.nibble_len));
#pragma GCC unroll 16
  for (int r = 0; r < rows; r++) {
    __m128i n = _mm_add_epi8(_mm_shuffle_epi8(lut, _mm_and_si128(b[r], low)),
                             _mm_shuffle_epi8(lut, _mm_and_si128(_mm_srli_epi16(b[r], 4), low)));
    const std::uint64_t w[2] = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(b[r])),
                                static_cast<std::uint64_t>(_mm_extract_epi64(b[r], 1))};
    const std::uint64_t len[2] = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(n)),
                                  static_cast<std::uint64_t>(_mm_extract_epi64(n, 1))};
#pragma GCC unroll 10
    for (int j = 0; j < ncols; j++) {
      const char* e = (ends && j == ncols - 1 ? ls.ended : ls.dot_text) + 32 * byte(w, j);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e)));
      p += byte(len, j);
    }
    if (ends)
      p++;  // the line end, stored with the last entry
    else
      *p++ = '\n';
  }
  return p;
}

// Writes the block's rows of con columns, each a line, and one more line
// end after a partial block, as lines.cc's write_block does. A block of
// nine columns, one short of full, is the partial block of most text: a
// two-column glyph that does not fit beside nine pushes the block out. Its
// loops unroll too, rather than keep each row's words in memory to index
// by entry: 5 % of the time of the manual pages with ﾛ.
template <bool ends>
__attribute__((target("avx2"))) void whole(bool partial) {
  auto& ls = *state_of<lines_state>;
  char* p = hi;
  int ncols = con;
  __m128i b[rows];
  turn_rows(ls.bits, b);
  p = ncols == cols       ? put_whole<ends>(p, cols, b)
      : ncols == cols - 1 ? put_whole<ends>(p, cols - 1, b)
                          : put_whole<ends>(p, ncols, b);
  if (partial) *p++ = '\n';
  con = 0;
  hi = ready(p - hi, block_room);
}

// The writer of a partial block or of a full one, as a variant takes it.
template <bool ends, bool partial>
void block256() {
  whole<ends>(partial);
}

}  // namespace

// The form for dots of set and clear bytes: entries 32 bytes apart.
variant avx2_lines(int set, int clear, long& past) {
  auto& ls = *state_of<lines_state>;
  int w = set > clear ? set : clear;
  if (w != 3 && w != 4) return {};
  if (past < 32) past = 32;
  for (int v = 0; v < 16; v++) {
    int n = (v & 1) + (v >> 1 & 1) + (v >> 2 & 1) + (v >> 3 & 1);
    ls.nibble_len[v] = static_cast<unsigned char>(n * set + (4 - n) * clear);
  }
  if (w == 4) return variant_of<bits1, bits2, block256<false, true>, block256<false, false>>;
  for (int b = 0; b < 256; b++) {
    // The set dots of b, counted here rather than by the compiler's
    // popcount, which on the baseline processor is a call into libgcc_s,
    // a library the command otherwise needs none of.
    int n = 0;
    for (int v = b; v != 0; v &= v - 1) n++;
    std::memcpy(ls.ended + 32 * b, ls.dot_text + 32 * b, 32);
    ls.ended[32 * b + n * set + (8 - n) * clear] = '\n';  // at most 24 bytes in
  }
  return variant_of<bits1, bits2, block256<true, true>, block256<true, false>>;
}

}  // namespace sobrel
