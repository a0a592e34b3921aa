// dense_x86.cc: sobrel-utf8's rows of dense cells on x86-64: with AVX-512 (BW, VBMI, VBMI2)
// and BMI2, 21 cells to a 64-byte store; otherwise a 16-byte entry for the cells of each index
// byte, its index made with SSE2; and the choice of these forms (see dense.h).
//
// Every character of a dense cell is three bytes of UTF-8, E2 and two
// more, and a clear cell is one space. 21 cells make one vector of 63
// places, three for each, built from masks alone: a row's dots, deposited
// (pdep) to the places of their cells, add each dot's bit to a place of
// its cell in a vector of base bytes. For braille the second and third
// bytes are those sums (U+2800 plus the dots' bits); for quadrants the
// third place holds the pattern, which a byte permute of a table turns
// into its byte, with the base of the first two places pointing at a
// space and the second byte. A set cell's first place then takes E2, and
// a compress squeezes out the two places after a clear cell's space. A
// chunk is one store, the next made where its bytes end, as
// lines_avx512.cc writes rows of dots.
//
// The dots come from the block turned to rows once, at its first row of
// cells: a byte permute of each eight glyph columns, and the bits of each
// byte reversed, so that bit i of a row's word is dot i from the left.
//
// Half blocks with AVX-512 build their places with two masked adds of
// their own (halves512). The SSE2 and AVX2 forms take a copy of the
// portable form's table of the texts of the cells of each index byte
// (dense.cc), with the indexes and lengths of a block made with SSE2 at
// its first row of cells rather than looked up at every glyph column.
//
// The functions that use AVX-512 are marked with it, and are reached only
// through form_cells once runs(avx512) has said that the processor has it
// (forms_x86.cc).
#include <immintrin.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "banner/cells.h"
#include "banner/dense.h"
#include "banner/forms.h"
#include "banner/turn512.h"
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
// a glyph more (cells.cc). Not a banner's state: a block is turned at its
// first row and read within the same call that draws it.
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

// The bit that dot (dx, dy) of a cell of form f sets: of the pattern of
// dense.h for half blocks and quadrants, of the offset from U+2800 for
// braille (braille_bit). Bits 6 and 7 go to the second byte of the UTF-8,
// the others to the third.
constexpr int bit_of(pixels f, int dx, int dy) {
  return f == pixels::braille ? braille_bit[dy][dx] : dy * cell_w[static_cast<int>(f)] + dx;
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
  auto& ds = *state_of<dense_state>;
  const __m512i start = _mm512_load_si512(ds.base), bytes = _mm512_load_si512(ds.table);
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
    char* p, const unsigned char* bits, int ncols, int, int y, int n) {
  if (y == 0) turn(bits, ncols);
  for (; n > 0; n--, y++) {
    p = ncols == cols ? put_chunks<f>(p, cols, y) : put_chunks<f>(p, ncols, y);
    *p++ = '\n';
  }
  return p;
}

// Half blocks with AVX-512: 21 cells a chunk, three places each, from the
// masks of the dots alone. Every place starts as a clear cell's space or
// a half block's second and third byte, E2 96 80 less E2's first; one add
// under a mask turns a set cell's space to E2 and adds 4 to the third
// byte of a cell whose lower dot is set (U+2584), a second adds 4 more to
// that of one with both (U+2588); a compress keeps a set cell's three
// places and a clear one's first. Entries of four cells, as in the other
// x86-64 forms, took 15 % more of the time of the manual pages. The same
// for every banner, made alike by each set-up: not a banner's state.
alignas(64) char half_run[64];
alignas(64) char half_add[64];

// The m cells of a chunk whose upper dots are up and lower down, from p;
// returns the end.
[[gnu::always_inline]] inline
    __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"))) char*
    half_chunk(char* p, std::uint64_t up, std::uint64_t down, int m) {
  const __m512i run = _mm512_load_si512(half_run), add = _mm512_load_si512(half_add);
  std::uint64_t slot = m == chunk ? first : first & _bzhi_u64(~0ull, 3 * m);
  std::uint64_t u = _pdep_u64(up, slot), d = _pdep_u64(down, slot), set = u | d;
  std::uint64_t keep = set * 7 | slot;
  __m512i t = _mm512_mask_add_epi8(run, set | d << 2, run, add);
  t = _mm512_mask_add_epi8(t, (u & d) << 2, t, _mm512_set1_epi8(4));
  _mm512_storeu_si512(p, _mm512_maskz_compress_epi8(keep, t));
  return p + _mm_popcnt_u64(keep);
}

// A row of cells of ncols glyph columns from p, its LF after it: the
// upper and lower dots of its chunk at cell c from dots(c, m, lower).
template <class Dots>
[[gnu::always_inline]] inline
    __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi2,popcnt"))) char*
    half_row(char* p, int ncols, Dots dots) {
#pragma GCC unroll 4
  for (int c = 0; c < 8 * ncols; c += chunk) {
    int m = 8 * ncols - c < chunk ? 8 * ncols - c : chunk;
    p = half_chunk(p, dots(c, m, false), dots(c, m, true), m);
  }
  *p++ = '\n';
  return p;
}

// The n rows of cells from y of a block of ncols glyph columns, each a
// line. A block of at most ten, the built-in font's, is turned in
// registers (as lines_avx512.cc turns it), each row taken from its lane by
// a constant of the unrolled loop over the rows: a full block, its chunks
// at known places, took three quarters of the time of the loop over rows
// turned to memory. A wider block is turned to memory at its first row.
template <int ncols_known>
[[gnu::always_inline]] inline
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"))) char*
    put_turned(char* p, const unsigned char* bits, int ncols, int y, int n) {
  if (ncols_known > 0) ncols = ncols_known;
  __m512i x[4];
  turn512(bits, x);
#pragma GCC unroll 8
  for (int r = 0; r < rows; r += 2) {
    if (r < 2 * y || r >= 2 * (y + n)) continue;
    __m128i a = lane(x[r / 4], r % 4), b = lane(x[r / 4], r % 4 + 1);
    std::uint64_t up_lo = _mm_cvtsi128_si64(a), up_hi = _mm_extract_epi64(a, 1);
    std::uint64_t down_lo = _mm_cvtsi128_si64(b), down_hi = _mm_extract_epi64(b, 1);
    p = half_row(p, ncols, [&](int c, int m, bool lower) {
      return lower ? dots_from(down_lo, down_hi, c, m) : dots_from(up_lo, up_hi, c, m);
    });
  }
  return p;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"))) char* halves512(
    char* p, const unsigned char* bits, int ncols, int, int y, int n) {
  if (ncols == cols) return put_turned<cols>(p, bits, ncols, y, n);
  if (ncols < cols) return put_turned<0>(p, bits, ncols, y, n);
  if (y == 0) turn(bits, ncols);
  for (; n > 0; n--, y++)
    p = half_row(p, ncols, [y](int c, int, bool lower) { return dots_at(2 * y + lower, c); });
  return p;
}

// The form of SSE2 and AVX2. A chunk is the
// dots of one index byte: 4 across of the two rows of a half block or a
// quadrant, the upper row's four over the lower's, or 2 across of the
// four rows of a braille pattern, each row's two under the one above. Its
// text is an entry of 16 bytes. At the first row of cells each glyph
// column's 16 bytes give the indexes and lengths of all its chunks in
// every row of cells at once, a vector each: chunk k of row of cells y is
// at per * y + k, its index as the entry's offset. A chunk of a row then
// costs the loads of its offset, its entry and its length and one store,
// where the portable form also looked up its column's bytes and spread
// them to indexes. It needs nothing past SSE2, which every x86-64 has.
// The indexes and lengths are not a banner's state: a block's are made at
// its first row of cells and read within the same call that draws it.
constexpr int columns_max = (cells_room_max + dots_max) / 8 + 2;
alignas(16) std::uint16_t chunk_at[columns_max][rows];  // the entry's offset in bytes
alignas(16) unsigned char chunk_n[columns_max][rows];

// The offsets in entry of the entries of 16 index bytes, 16 bits each.
inline void put_offsets(std::uint16_t* at, __m128i idx) {
  const __m128i zero = _mm_setzero_si128();
  _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_slli_epi16(_mm_unpacklo_epi8(idx, zero), 4));
  _mm_store_si128(reinterpret_cast<__m128i*>(at + 8),
                  _mm_slli_epi16(_mm_unpackhi_epi8(idx, zero), 4));
}

// The indexes and lengths of the first ncols glyph columns of a block of
// 16 rows, for chunks of two rows, two chunks a row of cells: in each 16-bit lane the upper row t
// in the low byte and the lower u in the high byte, chunk 0 t's high
// nibble over u's and chunk 1 their low nibbles, its length that of the
// dots set in either row.
template <pixels f>
void index2(const unsigned char* bits, int ncols) {
  const __m128i mid = _mm_set1_epi16(0x0ff0), low = _mm_set1_epi16(0x000f),
                next = _mm_set1_epi16(0x0f00);
  const __m128i ones = _mm_set1_epi8(0x55), twos = _mm_set1_epi8(0x33);
  const __m128i cells = _mm_set1_epi8(f == pixels::half ? 4 : 2);
  for (int j = 0; j < ncols; j++) {
    __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + rows * j));
    __m128i at = _mm_or_si128(_mm_and_si128(w, mid),
                              _mm_or_si128(_mm_srli_epi16(w, 12), _mm_slli_epi16(w, 12)));
    __m128i o = _mm_or_si128(w, _mm_srli_epi16(w, 8));
    __m128i n = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(o, 4), low),
                             _mm_and_si128(_mm_slli_epi16(o, 8), next));
    // The set cells of each chunk, counted bytewise: a cell a dot of the
    // four, or for quadrants a cell for each two, either of them set.
    if (f == pixels::quad)
      n = _mm_and_si128(_mm_or_si128(n, _mm_srli_epi16(n, 1)), _mm_set1_epi8(0x05));
    n = _mm_sub_epi8(n, _mm_and_si128(_mm_srli_epi16(n, 1), ones));
    n = _mm_add_epi8(_mm_and_si128(n, twos), _mm_and_si128(_mm_srli_epi16(n, 2), twos));
    put_offsets(chunk_at[j], at);
    _mm_store_si128(reinterpret_cast<__m128i*>(chunk_n[j]),
                    _mm_add_epi8(cells, _mm_add_epi8(n, n)));
  }
}

// The same for chunks of four rows, braille's, four a row of cells: in each 32-bit lane
// rows 0 to 3 of the cells are bytes 0 to 3, each four fields of two dots,
// and byte k of the indexes takes field k of each row, a transpose of the
// four by four fields. With the bytes reversed, field a of byte b at bit
// 8 b + 2 a goes to bit 8 a + 2 b: two rounds of swaps, of fields 6 bits
// apart and of pairs of them 12 bits apart, and the bytes reversed again.
// A chunk is one cell, of 3 bytes, or 1 for a space.
void index4(const unsigned char* bits, int ncols) {
  // The bytes of each 32-bit lane reversed: its 16-bit halves swapped,
  // then the bytes of each half.
  auto rev = [](__m128i v) {
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xb1), 0xb1);
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  };
  const __m128i one = _mm_set1_epi32(0x00cc00cc), two = _mm_set1_epi32(0x0000f0f0);
  for (int j = 0; j < ncols; j++) {
    __m128i x = rev(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + rows * j)));
    __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi32(x, 6), x), one);
    x = _mm_xor_si128(x, _mm_xor_si128(t, _mm_slli_epi32(t, 6)));
    t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi32(x, 12), x), two);
    x = rev(_mm_xor_si128(x, _mm_xor_si128(t, _mm_slli_epi32(t, 12))));
    __m128i clear = _mm_cmpeq_epi8(x, _mm_setzero_si128());  // -1 for a space
    put_offsets(chunk_at[j], x);
    _mm_store_si128(reinterpret_cast<__m128i*>(chunk_n[j]),
                    _mm_add_epi8(_mm_set1_epi8(3), _mm_add_epi8(clear, clear)));
  }
}

// The row of cells y of a block's first ncols glyph columns of per chunks
// each, each chunk the first stored bytes of its entry, where the one
// before it ends.
template <int per, int stored>
[[gnu::always_inline]] inline char* put_entries(char* p, int ncols, int y) {
  const char* entry = state_of<dense_state>->entry[0];
#pragma GCC unroll 10
  for (int j = 0; j < ncols; j++) {
#pragma GCC unroll 4
    for (int k = 0; k < per; k++) {
      std::memcpy(p, entry + chunk_at[j][per * y + k], stored);
      p += chunk_n[j][per * y + k];
    }
  }
  return p;
}

// The writer of form f, per chunks a glyph column and stored bytes of
// each entry: the indexes made at the block's first row of cells.
template <pixels f, int per, int stored>
char* rows_of(char* p, const unsigned char* bits, int ncols, int, int y, int n) {
  if (y == 0) (per == 2 ? index2<f> : index4)(bits, ncols);
  for (; n > 0; n--, y++) {
    p = ncols == cols ? put_entries<per, stored>(p, cols, y)
                      : put_entries<per, stored>(p, ncols, y);
    *p++ = '\n';
  }
  return p;
}

// Takes the texts of the chunks of px, whose cells take a column each,
// as its entries, and returns its writer; none for the dot form.
cells_writer entry_cells(pixels px, const char* texts) {
  auto& ds = *state_of<dense_state>;
  std::memcpy(ds.entry, texts, sizeof ds.entry);
  switch (px) {
    case pixels::dot:
      return nullptr;
    case pixels::half:
      return rows_of<pixels::half, 2, 16>;
    case pixels::quad:
      return rows_of<pixels::quad, 2, 8>;
    case pixels::braille:
      return rows_of<pixels::braille, 4, 4>;
  }
  std::abort();  // not a form
}

}  // namespace

cells_writer form_cells(form f, pixels px, const char* texts) {
  if (px == pixels::dot || f == none) return nullptr;
  if (f == avx512 && px == pixels::half) {
    char b[4];
    cell_char(pixels::half, 1, b);
    for (int i = 0; i < 64; i++) {
      half_run[i] = i % 3 == 0 ? ' ' : b[i % 3];
      half_add[i] = static_cast<char>(i % 3 == 0 ? b[0] - ' ' : i % 3 == 2 ? 4 : 0);
    }
    return halves512;
  }
  if (f != avx512) return entry_cells(px, texts);
  auto& ds = *state_of<dense_state>;
  unsigned char b[4];
  if (px == pixels::braille) {
    encode_utf8(0x2800, b);
    for (int e = 0; e < 64; e++) ds.base[e] = e % 3 == 0 ? ' ' : b[e % 3];
  } else {
    // Places 0 and 1 read a space and the second byte from the table's
    // last two bytes; place 2 its pattern's third byte.
    int pats = 1 << (cell_w[static_cast<int>(px)] * cell_h[static_cast<int>(px)]);
    for (int i = 0; i < pats; i++) {
      cell_char(px, i > 0 ? i : pats - 1, reinterpret_cast<char*>(b));
      ds.table[i] = b[2];
    }
    ds.table[62] = ' ';
    ds.table[63] = b[1];
    for (int e = 0; e < 64; e++) ds.base[e] = e % 3 == 0 ? 62 : e % 3 == 1 ? 63 : 0;
  }
  // Half blocks took their own writer above.
  switch (px) {
    case pixels::dot:
    case pixels::half:
      return nullptr;
    case pixels::quad:
      return rows512<pixels::quad>;
    case pixels::braille:
      return rows512<pixels::braille>;
  }
  std::abort();  // not a form
}

}  // namespace sobrel
