// turn512.h: a block of ten glyph columns of 16 rows turned to rows in AVX-512 registers, for
// the writers that take a row's dots as a word (lines_avx512-inl.h, dense_x86.cc).
#ifndef SOBREL_BANNER_TURN512_H
#define SOBREL_BANNER_TURN512_H

#include <immintrin.h>

#include <cstdint>

#include "banner/banner.h"

namespace sobrel {

// Where byte e of the first four rows of the turned block comes from, row
// e / 16 of column e % 16: a constant, not a table filled for every block.
inline constexpr struct rows_from {
  alignas(64) unsigned char at[64];
  constexpr rows_from() : at() {
    for (int e = 0; e < 64; e++) at[e] = 16 * (e % 16) + e / 16;
  }
} first_rows;

// Turns the block's ten columns from c, 16 bytes each, to rows and
// reverses the bits of each byte: row r of column j, byte 16 j + r of the
// columns, goes to byte j of row r, in lane r % 4 of x[r / 4]. Bit i of
// the row's 80 bits in bytes 0-9 of its lane is then dot i from the left:
// the block's bitmap bytes hold the leftmost dot in their high bit, and a
// deposit fills slots from bit 0. Columns 0 to 7 are the first 128 bytes,
// which one permute of two vectors reaches; columns 8 and 9 the next 32.
// The rows stay in registers for the writer: stored and loaded again at
// once, 8 bytes of a 64-byte store at a time, they took a tenth of the
// time of a block.
[[gnu::always_inline]] inline __attribute__((target("avx512f,avx512bw,avx512vbmi"))) void turn512(
    const unsigned char* c, __m512i (&x)[4]) {
  __m512i a = _mm512_loadu_si512(c), b = _mm512_loadu_si512(c + 64);
  __m512i tail = _mm512_maskz_loadu_epi8(0xffffffffu, c + 128);
  __m512i from = _mm512_load_si512(first_rows.at);
  const __mmask64 late = 0x0300030003000300ull;  // columns 8 and 9 of each row
  const __m512i low = _mm512_set1_epi8(0x0f);
  // The bits of a nibble reversed, and the same moved to the high nibble.
  // The masked forms of the broadcast and the permute: the plain ones
  // start from an undefined vector, which g++ 12 warns of.
  const __m512i rev = _mm512_maskz_broadcast_i32x4(
      0xffff, _mm_setr_epi8(0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15));
  const __m512i rev_high = _mm512_slli_epi16(rev, 4);
  for (int q = 0; q < rows / 4; q++) {
    __m512i v = _mm512_mask_blend_epi8(late, _mm512_permutex2var_epi8(a, from, b),
                                       _mm512_maskz_permutexvar_epi8(late, from, tail));
    x[q] =
        _mm512_or_si512(_mm512_shuffle_epi8(rev_high, _mm512_and_si512(v, low)),
                        _mm512_shuffle_epi8(rev, _mm512_and_si512(_mm512_srli_epi16(v, 4), low)));
    from = _mm512_add_epi8(from, _mm512_set1_epi8(4));
  }
}

// Lane i of v. The lane of an extract is a constant of the instruction,
// which the unrolled loop over the rows gives every case. The masked form
// throughout: the plain one and the cast start from an undefined vector,
// which g++ 12 warns of.
[[gnu::always_inline]] inline __attribute__((target("avx512f"))) __m128i lane(__m512i v, int i) {
  switch (i) {
    case 0:
      return _mm512_maskz_extracti32x4_epi32(15, v, 0);
    case 1:
      return _mm512_maskz_extracti32x4_epi32(15, v, 1);
    case 2:
      return _mm512_maskz_extracti32x4_epi32(15, v, 2);
    default:
      return _mm512_maskz_extracti32x4_epi32(15, v, 3);
  }
}

// The dots of a row from dot o on, the row's 80 bits in lo and hi, of
// which the deposit of a chunk of n dots reads the first n: a chunk that
// ends within lo needs no bits of hi.
[[gnu::always_inline]] inline std::uint64_t dots_from(std::uint64_t lo, std::uint64_t hi, int o,
                                                      int n) {
  return o == 0 ? lo : o + n <= 64 ? lo >> o : o < 64 ? lo >> o | hi << (64 - o) : hi >> (o - 64);
}

}  // namespace sobrel

#endif
