// blocks_sse2.cc: sobrel's variant of print_ptn for one-byte dots, expanding glyph rows
// with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "banner/blocks.h"
#include "banner/variants.h"

namespace sobrel {
namespace {

// The display text of 16 dots of one byte each, from v holding in byte i
// the bitmap byte of dot i: each byte of bits selects its own dot.
__m128i text(__m128i v) {
  const __m128i bits = _mm_setr_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  __m128i set = _mm_cmpeq_epi8(_mm_and_si128(v, bits), bits);
  __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(flip));
  return _mm_xor_si128(_mm_set1_epi8(' '), _mm_and_si128(set, f));
}

// Spreading 16 bitmap bytes b0 b1 ... by doubling each byte three times
// gives vectors of b0 x8 b1 x8, b2 x8 b3 x8 and so on: a row of a two-byte
// glyph each, or two rows of a single-byte glyph. The text of spread
// vector i goes to put(i, text).
template <class Put>
[[gnu::always_inline]] inline void spread(const unsigned char* g, Put put) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
  __m128i h[2] = {_mm_unpacklo_epi8(x, x), _mm_unpackhi_epi8(x, x)};
  for (int a = 0; a < 2; a++) {
    __m128i q[2] = {_mm_unpacklo_epi16(h[a], h[a]), _mm_unpackhi_epi16(h[a], h[a])};
    for (int b = 0; b < 2; b++) {
      put(4 * a + 2 * b, text(_mm_unpacklo_epi32(q[b], q[b])));
      put(4 * a + 2 * b + 1, text(_mm_unpackhi_epi32(q[b], q[b])));
    }
  }
}

constexpr int w = cols * 8;  // bytes of a block row

// A single-byte glyph: the two halves of each text are two rows.
[[gnu::always_inline]] inline void lay1(int col, const unsigned char* g) {
  char* at = hi + col * 8;
  spread(g, [at](int i, __m128i t) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 2 * i * w), t);
    _mm_storeh_pd(reinterpret_cast<double*>(at + (2 * i + 1) * w), _mm_castsi128_pd(t));
  });
}

// A two-byte glyph: each text is a row, eight rows from 16 bitmap bytes.
[[gnu::always_inline]] inline void lay2(int col, const unsigned char* g) {
  char* at = hi + col * 8;
  for (int half = 0; half < 2; half++) {
    char* to = at + 8 * half * w;
    spread(g + 16 * half,
           [to](int i, __m128i t) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * w), t); });
  }
}

}  // namespace

// With dots of more bytes, an entry of the dots table is 16 bytes or more
// and costs no more than the expansion.
variant fast_variant(int n) { return n == 1 ? variant_of<lay1, lay2, print, pr> : variant{}; }

}  // namespace sobrel
