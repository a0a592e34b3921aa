// fast_avx2.cc: print_ptn expanding glyph rows with AVX2, 32 bytes at a
// time. Built with -mavx2 and run only on a processor that has it, so it
// shares nothing with the rest of the program: all of it has internal
// linkage but avx2_form, which fast_form calls after checking.
#include <immintrin.h>

#include "forms.h"

namespace sobrel {
namespace {

__m256i flips() { return _mm256_load_si256(reinterpret_cast<const __m256i*>(flip)); }

// One-byte dots: x holds four bitmap bytes b0 b1 b2 b3 in every 32-bit
// lane; each is copied to eight bytes, b0 x8 b1 x8 | b2 x8 b3 x8, and each
// of those bytes tests its own dot.
__m256i text1(__m256i x) {
  const __m256i pick = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                        2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bits = _mm256_setr_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1,
                                        -128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  __m256i v = _mm256_shuffle_epi8(x, pick);
  __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(v, bits), bits);
  return _mm256_xor_si256(_mm256_set1_epi8(' '), _mm256_and_si256(set, flips()));
}

constexpr int w1 = cols * 8;  // bytes of a block row with one-byte dots

__m256i four(const unsigned char* g) {
  int x;
  __builtin_memcpy(&x, g, 4);
  return _mm256_set1_epi32(x);
}

// A single-byte glyph: four rows of 8 bytes from each vector.
void lay1_1(char* at, const unsigned char* g) {
  for (int r = 0; r < rows; r += 4) {
    __m256i t = text1(four(g + r));
    __m128i lo = _mm256_castsi256_si128(t), up = _mm256_extracti128_si256(t, 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + r * w1), lo);
    _mm_storeh_pd(reinterpret_cast<double*>(at + (r + 1) * w1), _mm_castsi128_pd(lo));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at + (r + 2) * w1), up);
    _mm_storeh_pd(reinterpret_cast<double*>(at + (r + 3) * w1), _mm_castsi128_pd(up));
  }
}

// A two-byte glyph: two rows of 16 bytes from each vector.
void lay2_1(char* at, const unsigned char* g) {
  for (int r = 0; r < rows; r += 2) {
    __m256i t = text1(four(g + 2 * r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + r * w1), _mm256_castsi256_si128(t));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + (r + 1) * w1), _mm256_extracti128_si256(t, 1));
  }
}

// Dots of n = 2 or 4 bytes, as in the SSE2 form: every lane of n bytes is
// one dot and tests its own bit of the row, leftmost dot in bit 15.
template <int n>
__m256i textn(unsigned row, int first) {
  __m256i set;
  if constexpr (n == 2) {
    const __m256i bits = _mm256_setr_epi16(-32768, 16384, 8192, 4096, 2048, 1024, 512, 256,  //
                                           128, 64, 32, 16, 8, 4, 2, 1);
    set = _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_set1_epi16(short(row)), bits), bits);
  } else {
    __m256i bits = _mm256_srli_epi32(
        _mm256_setr_epi32(0x8000, 0x4000, 0x2000, 0x1000, 0x800, 0x400, 0x200, 0x100), first);
    set = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(int(row)), bits), bits);
  }
  return _mm256_xor_si256(_mm256_set1_epi8(' '), _mm256_and_si256(set, flips()));
}

template <int n, int k>
void layn(char* at, const unsigned char* g) {
  for (int r = 0; r < rows; r++) {
    unsigned row = k == 2 ? unsigned(g[2 * r]) << 8 | g[2 * r + 1] : unsigned(g[r]) << 8;
    char* to = at + r * cols * 8 * n;
    if constexpr (n == 2 && k == 1) {
      // 8 dots of 2 bytes: the lower half of the 16-dot text.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(textn<2>(row, 0)));
    } else {
      for (int v = 0; v < 8 * k * n / 32; v++)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32 * v), textn<n>(row, 32 / n * v));
    }
  }
}

}  // namespace

form avx2_form(int n) {
  switch (n) {
    case 1:
      return compose<1, lay1_1, lay2_1>;
    case 2:
      return compose<2, layn<2, 1>, layn<2, 2>>;
    case 4:
      return compose<4, layn<4, 1>, layn<4, 2>>;
    default:
      return nullptr;
  }
}

}  // namespace sobrel
