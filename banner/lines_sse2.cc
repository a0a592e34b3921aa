// lines_sse2.cc: the turn of sobrel-utf8's pending block to rows, and the split of a two-byte
// glyph into its columns, with SSE2, which every x86-64 processor has (see lines.h).
#include <emmintrin.h>

#include "banner/lines.h"

namespace sobrel {

// The left bytes are the even ones of g and the right bytes the odd ones:
// masked or shifted into the low byte of each 16-bit lane, two vectors of
// lanes pack into one of bytes.
void halves(const unsigned char* g, unsigned char* left, unsigned char* right) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + 16));
  __m128i low = _mm_set1_epi16(0xff);
  __m128i l = _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
  __m128i r = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(left), l);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(right), r);
}

// The first sixteen columns of a block turned to rows, row r in b[r], by
// three rounds of unpacking, which interleave columns 1, 2 and 4 bytes at
// a time, and a fourth of 8 bytes that puts the two halves of each row
// together. All sixteen columns are loaded, whatever the block's width:
// its array has room for them, and the rows' bytes past its columns are
// never written. Inline, so that a writer that takes the rows at once
// (lines_avx2-inl.h) keeps them in registers.
[[gnu::always_inline]] inline void turn_rows(const unsigned char (*col)[rows], __m128i (&b)[rows]) {
  __m128i x[16], y[16];
  for (int j = 0; j < 16; j++) x[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(col[j]));
  for (int i = 0; i < 8; i++) {  // y[2i], y[2i+1]: columns 2i, 2i+1; rows 0-7, 8-15
    y[2 * i] = _mm_unpacklo_epi8(x[2 * i], x[2 * i + 1]);
    y[2 * i + 1] = _mm_unpackhi_epi8(x[2 * i], x[2 * i + 1]);
  }
  for (int i = 0; i < 4; i++)  // x[4i + q]: columns 4i to 4i+3 of rows 4q to 4q+3
    for (int h = 0; h < 2; h++) {
      x[4 * i + 2 * h] = _mm_unpacklo_epi16(y[4 * i + h], y[4 * i + 2 + h]);
      x[4 * i + 2 * h + 1] = _mm_unpackhi_epi16(y[4 * i + h], y[4 * i + 2 + h]);
    }
  for (int i = 0; i < 2; i++)  // y[8i + s]: columns 8i to 8i+7 of rows 2s, 2s+1
    for (int q = 0; q < 4; q++) {
      y[8 * i + 2 * q] = _mm_unpacklo_epi32(x[8 * i + q], x[8 * i + 4 + q]);
      y[8 * i + 2 * q + 1] = _mm_unpackhi_epi32(x[8 * i + q], x[8 * i + 4 + q]);
    }
  // Rows 2s and 2s+1: the low and high halves of columns 0-7 and 8-15.
  for (int s = 0; s < rows / 2; s++) {
    b[2 * s] = _mm_unpacklo_epi64(y[s], y[8 + s]);
    b[2 * s + 1] = _mm_unpackhi_epi64(y[s], y[8 + s]);
  }
}

// Each row's lengths come from a popcount of its bytes: p set dots of set
// bytes and 8 - p clear ones of clear bytes, each product at most 128, so
// that 16-bit multiplies give them bytewise.
void turn(const unsigned char (*col)[rows], int ncols, int set, int clear, int stored, turned& t) {
  __m128i b[rows];
  turn_rows(col, b);
  const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0f);
  const __m128i dot = _mm_set1_epi16(static_cast<short>(set)),
                blank = _mm_set1_epi16(static_cast<short>(clear));
  const __m128i eight = _mm_set1_epi8(8), past = _mm_set1_epi8(static_cast<char>(stored + 1));
  const unsigned used = (1u << ncols) - 1;
  for (int q = 0; q < rows / 4; q++) t.long_entries[q] = 0;
#pragma GCC unroll 16
  for (int r = 0; r < rows; r++) {
    _mm_store_si128(reinterpret_cast<__m128i*>(t.bits[r]), b[r]);
    __m128i p = _mm_sub_epi8(b[r], _mm_and_si128(_mm_srli_epi16(b[r], 1), m1));
    p = _mm_add_epi8(_mm_and_si128(p, m2), _mm_and_si128(_mm_srli_epi16(p, 2), m2));
    p = _mm_and_si128(_mm_add_epi8(p, _mm_srli_epi16(p, 4)), m4);
    __m128i len =
        _mm_add_epi8(_mm_mullo_epi16(p, dot), _mm_mullo_epi16(_mm_sub_epi8(eight, p), blank));
    _mm_store_si128(reinterpret_cast<__m128i*>(t.len[r]), len);
    unsigned more = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(len, past), len)) & used;
    t.long_entries[r / 4] |= static_cast<unsigned long long>(more) << 16 * (r % 4);
  }
}

// One sum of absolute differences adds the bytes of each half.
unsigned entry_end(const unsigned char* len, int j) {
  const __m128i at = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m128i keep = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(j + 1)), at);
  __m128i l = _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(len)), keep);
  __m128i s = _mm_sad_epu8(l, _mm_setzero_si128());
  return _mm_cvtsi128_si32(s) + _mm_extract_epi16(s, 4);
}

}  // namespace sobrel
