// fast_sse2.cc: print_ptn expanding glyph rows with SSE2, which every
// x86-64 processor has, and the choice of the fastest form at run time.
#include <emmintrin.h>

#include "forms.h"

namespace sobrel {
namespace {

// The display text of 16 dots of one byte each, from v holding in byte i
// the bitmap byte of dot i: each byte of bits selects its own dot.
__m128i text1(__m128i v) {
  const __m128i bits = _mm_setr_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  __m128i set = _mm_cmpeq_epi8(_mm_and_si128(v, bits), bits);
  __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(flip));
  return _mm_xor_si128(_mm_set1_epi8(' '), _mm_and_si128(set, f));
}

// One-byte dots. Spreading a 16-byte vector of bitmap bytes b0 b1 ... by
// doubling each byte three times gives vectors of b0 x8 b1 x8, b2 x8 b3 x8
// and so on: a row of a two-byte glyph each, or two rows of a single-byte
// glyph. Each spread vector goes to put(i, text).
template <class Put>
void spread(__m128i x, Put put) {
  __m128i h[2] = {_mm_unpacklo_epi8(x, x), _mm_unpackhi_epi8(x, x)};
  for (int a = 0; a < 2; a++) {
    __m128i q[2] = {_mm_unpacklo_epi16(h[a], h[a]), _mm_unpackhi_epi16(h[a], h[a])};
    for (int b = 0; b < 2; b++) {
      put(4 * a + 2 * b, text1(_mm_unpacklo_epi32(q[b], q[b])));
      put(4 * a + 2 * b + 1, text1(_mm_unpackhi_epi32(q[b], q[b])));
    }
  }
}

constexpr int w1 = cols * 8;  // bytes of a block row with one-byte dots

void lay1_1(char* at, const unsigned char* g) {
  spread(_mm_loadu_si128(reinterpret_cast<const __m128i*>(g)), [at](int i, __m128i t) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 2 * i * w1), t);
    _mm_storeh_pd(reinterpret_cast<double*>(at + (2 * i + 1) * w1), _mm_castsi128_pd(t));
  });
}

void lay2_1(char* at, const unsigned char* g) {
  for (int half = 0; half < 2; half++) {
    char* to = at + 8 * half * w1;
    spread(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + 16 * half)),
        [to](int i, __m128i t) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * w1), t); });
  }
}

// Dots of n = 2 or 4 bytes: every lane of n bytes is one dot. The row's
// dots, leftmost in bit 15, are copied into every lane and each lane
// tests its own bit; a single-byte glyph's row fills bits 15 to 8.
template <int n>
__m128i textn(unsigned row, int first) {
  __m128i set;
  if constexpr (n == 2) {
    __m128i bits =
        _mm_srli_epi16(_mm_setr_epi16(-32768, 16384, 8192, 4096, 2048, 1024, 512, 256), first);
    set = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(short(row)), bits), bits);
  } else {
    __m128i bits = _mm_srli_epi32(_mm_setr_epi32(0x8000, 0x4000, 0x2000, 0x1000), first);
    set = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(int(row)), bits), bits);
  }
  __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(flip));
  return _mm_xor_si128(_mm_set1_epi8(' '), _mm_and_si128(set, f));
}

template <int n, int k>
void layn(char* at, const unsigned char* g) {
  constexpr int per = 16 / n;  // dots in a vector
  for (int r = 0; r < rows; r++) {
    unsigned row = k == 2 ? unsigned(g[2 * r]) << 8 | g[2 * r + 1] : unsigned(g[r]) << 8;
    char* to = at + r * cols * 8 * n;
    for (int v = 0; v < 8 * k / per; v++)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * v), textn<n>(row, per * v));
  }
}

}  // namespace

form fast_form(int n) {
  if (__builtin_cpu_supports("avx2"))
    if (form f = avx2_form(n)) return f;
  switch (n) {
    case 1:
      return compose<1, lay1_1, lay2_1>;
    case 2:
      return compose<2, layn<2, 1>, layn<2, 2>>;
    case 4:
      return compose<4, layn<4, 1>, layn<4, 2>>;
    default:
      return nullptr;  // three-byte dots keep the dots table
  }
}

}  // namespace sobrel
