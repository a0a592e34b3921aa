// dense_x86.cc: sobrel-utf8's rows of dense cells on x86-64 with AVX-512 (BW, VBMI, VBMI2) and
// BMI2, 21 cells to a 64-byte store, and the choice of that form (see dense.h).
//
// Every character of a dense cell is three bytes of UTF-8, E2 and two
// more, and a clear cell is one space. 21 cells make one vector of 63
// places, three for each, built from masks alone: a row's dots, deposited
// (pdep) to the places of their cells, add each dot's bit to a place of
// its cell in a vector of base bytes. For braille the second and third
// bytes are those sums (U+2800 plus the dots' bits); for half blocks and
// quadrants the third place holds the pattern, which a byte permute of a
// table turns into its byte, with the base of the first two places
// pointing at a space and the second byte. A set cell's first place then
// takes E2, and a compress squeezes out the two places after a clear
// cell's space. A chunk is one store, the next made where its bytes end,
// as lines_avx512.cc writes rows of dots: a row of 80 half blocks is four
// stores where the chunks' texts took twenty.
//
// The dots come from the block turned to rows once, at its first row of
// cells: a byte permute of each eight glyph columns, and the bits of each
// byte reversed, so that bit i of a row's word is dot i from the left.
//
// The functions that use these instructions are marked with them, and
// are reached only through form_cells once runs(avx512) has said that the
// processor has them (forms_x86.cc).
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "banner/cells.h"
#include "banner/dense.h"
#include "banner/forms.h"
#include "glyph/fonts.h"
#include "utf8/codec.h"

namespace sobrel {

namespace {

constexpr int chunk = 21;                               // cells of a chunk
constexpr std::uint64_t first = 0x1249249249249249ull;  // place 0 of each cell
constexpr std::uint64_t thirds = first << 2;            // place 2 of each cell

// The rows of the block, 64 dots a word: word g of row r at dots[g][r],
// dot i of the word at bit i. Room for the widest block of glyph columns
// that a layout or a font's block hands over, and a word more, which the
// last chunk of a row may read: a font's block holds up to its room and
// a glyph more (cells.cc).
constexpr int groups_max = (cells_room_max + dots_max) / 64 + 3;
alignas(64) std::uint64_t dots[groups_max][rows];

// Where byte e of a group of eight glyph columns turned to rows comes
// from: row e / 8 of column e % 8, byte 16 * (e % 8) + e / 8 of the
// columns; the second 64 bytes are rows 8 to 15.
constexpr struct turn_of {
  alignas(64) unsigned char at[2][64];
  constexpr turn_of() : at() {
    for (int e = 0; e < 128; e++) at[e / 64][e % 64] = 16 * (e % 8) + e / 8;
  }
} turned;

// The base bytes of the places, and for half blocks and quadrants the
// table of bytes by the base and sum of each place, its low six bits.
alignas(64) unsigned char base[64];
alignas(64) unsigned char table[64];

// The bit that dot (dx, dy) of a cell of form f sets: of the pattern of
// dense.h for half blocks and quadrants, of the offset from U+2800 for
// braille, whose dots 1, 2, 3 and 7 run down its left column and 4, 5, 6
// and 8 down its right, dot k bit k - 1. Bits 6 and 7 go to the second
// byte of the UTF-8, the others to the third.
constexpr int bit_of(pixels f, int dx, int dy) {
  constexpr int braille_dot[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
  return f == pixels::braille ? braille_dot[dy][dx] : dy * cell_w[static_cast<int>(f)] + dx;
}

// Turns the first ncols glyph columns of a block of 16 rows to dots.
__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2"))) void turn(const unsigned char* bits,
                                                                      int ncols) {
  const __m512i lo4 = _mm512_set1_epi8(0x0f);
  // The bits of a nibble reversed, and the same moved to the high nibble.
  const __m512i rev = _mm512_maskz_broadcast_i32x4(
      0xffff, _mm_setr_epi8(0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15));
  const __m512i rev_high = _mm512_slli_epi16(rev, 4);
  const __m512i at0 = _mm512_load_si512(turned.at[0]), at1 = _mm512_load_si512(turned.at[1]);
  long left = static_cast<long>(ncols) * rows;
  for (int g = 0; left > 0; g++, bits += 128, left -= 128) {
    __m512i a = _mm512_maskz_loadu_epi8(left >= 64 ? ~0ull : _bzhi_u64(~0ull, left), bits);
    __m512i b = _mm512_maskz_loadu_epi8(left >= 128  ? ~0ull
                                        : left <= 64 ? 0
                                                     : _bzhi_u64(~0ull, left - 64),
                                        bits + 64);
    for (int h = 0; h < 2; h++) {
      __m512i x = _mm512_permutex2var_epi8(a, h == 0 ? at0 : at1, b);
      x = _mm512_or_si512(_mm512_shuffle_epi8(rev_high, _mm512_and_si512(x, lo4)),
                          _mm512_shuffle_epi8(rev, _mm512_and_si512(_mm512_srli_epi16(x, 4), lo4)));
      _mm512_store_si512(&dots[g][8 * h], x);
    }
    // The word after the last, which a chunk may read past the row.
    if (left <= 128) std::memset(dots[g + 1], 0, sizeof dots[g + 1]);
  }
}

// The dots from dot o on of row r.
[[gnu::always_inline]] inline std::uint64_t dots_at(int r, int o) {
  std::uint64_t w = dots[o / 64][r];
  return o % 64 == 0 ? w : w >> (o % 64) | dots[o / 64 + 1][r] << (64 - o % 64);
}

// The cells of row y of the first ncols glyph columns of a block of 16
// rows turned to dots, cw dots across and chh down each, from p; returns
// the end. With ncols known, as for a full block, every chunk's dots are
// at a known place and the loops unroll.
template <pixels f>
[[gnu::always_inline]] inline
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) char*
    put_chunks(char* p, int ncols, int y) {
  constexpr int cw = cell_w[static_cast<int>(f)], chh = cell_h[static_cast<int>(f)];
  const __m512i start = _mm512_load_si512(base), bytes = _mm512_load_si512(table);
  const __m512i lead = _mm512_set1_epi8(static_cast<char>(0xe2));
  // A cell's dots across, deposited to its places 2 (and 1 for the left
  // one of two): place 2 for a cell of one dot.
  constexpr std::uint64_t to = cw == 1 ? thirds : thirds | thirds >> 1;
  int cells = ncols * 8 / cw;
#pragma GCC unroll 4
  for (int c = 0; c < cells; c += chunk) {
    int m = cells - c < chunk ? cells - c : chunk;
    __m512i v = start;
    std::uint64_t set = 0;
#pragma GCC unroll 4
    for (int dy = 0; dy < chh; dy++) {
      std::uint64_t d = _pdep_u64(dots_at(y * chh + dy, c * cw), to);
#pragma GCC unroll 2
      for (int dx = 0; dx < cw; dx++) {
        // The cells whose dot dx of this row is set, at their place 2,
        // or at place 1 where that dot's bit goes there.
        const int k = bit_of(f, dx, dy);
        std::uint64_t at = dx + 1 < cw ? d << 1 & thirds : d & thirds;
        v = _mm512_mask_add_epi8(v, k >= 6 ? at >> 1 : at, v, _mm512_set1_epi8(1 << k % 6));
        set |= at;
      }
    }
    if constexpr (f != pixels::braille) v = _mm512_maskz_permutexvar_epi8(~0ull, v, bytes);
    set >>= 2;  // the first place of each set cell
    v = _mm512_mask_mov_epi8(v, set, lead);
    std::uint64_t keep = (first | set * 6) & (m == chunk ? ~0ull : _bzhi_u64(~0ull, 3 * m));
    _mm512_storeu_si512(p, _mm512_maskz_compress_epi8(keep, v));
    p += _mm_popcnt_u64(keep);
  }
  return p;
}

// The cells of row y of the first ncols glyph columns of a block of 16
// rows, from p; returns the end. The block is turned at its first row.
template <pixels f>
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt"))) char* rows512(
    char* p, const unsigned char* bits, int ncols, int, int y) {
  if (y == 0) turn(bits, ncols);
  return ncols == cols ? put_chunks<f>(p, cols, y) : put_chunks<f>(p, ncols, y);
}

}  // namespace

cells_writer form_cells(form f, pixels px) {
  if (f != avx512 || px == pixels::dot) return nullptr;
  unsigned char b[4];
  if (px == pixels::braille) {
    encode_utf8(0x2800, b);
    for (int e = 0; e < 64; e++) base[e] = e % 3 == 0 ? ' ' : b[e % 3];
  } else {
    // Places 0 and 1 read a space and the second byte from the table's
    // last two bytes; place 2 its pattern's third byte.
    int pats = 1 << (cell_w[static_cast<int>(px)] * cell_h[static_cast<int>(px)]);
    for (int i = 0; i < pats; i++) {
      cell_char(px, i > 0 ? i : pats - 1, reinterpret_cast<char*>(b));
      table[i] = b[2];
    }
    table[62] = ' ';
    table[63] = b[1];
    for (int e = 0; e < 64; e++) base[e] = e % 3 == 0 ? 62 : e % 3 == 1 ? 63 : 0;
  }
  return px == pixels::half   ? rows512<pixels::half>
         : px == pixels::quad ? rows512<pixels::quad>
                              : rows512<pixels::braille>;
}

}  // namespace sobrel
