// lines_avx512-inl.h: sobrel-utf8's rows with AVX-512 (BW, VBMI, VBMI2) and BMI2, in chunks of
// up to 64 bytes, the display text laid among each chunk's spaces by one expand (see forms.h).
//
// Each dot of a chunk has w byte places, w the longer of the set and the
// clear bytes, so that a chunk of 64 / w dots (21 with ﾛ, 10 with ██) fits
// one 64-byte vector. A set dot keeps the first set places of its slot and
// a clear dot the first clear ones; the kept places of the set dots,
// gathered (pext) from all that are kept, are the bytes of the chunk that
// hold the display text, and an expand lays the text, repeated, into those
// bytes of a vector of spaces. The chunk is one store, the next one made
// where its bytes end. The masks come from the row's dots themselves,
// deposited (pdep) one to each w-place slot: no table of entries, no
// lengths, no branch on the dots. A row of ﾛ is four stores where the
// entries took ten and the long ones a second. The expand replaced a blend
// of the text and the spaces and a compress of the kept places, one vector
// operation more a chunk: 3 to 4 % of the time with ﾛ and with ██.
//
// Every function that uses these instructions is marked with them, and is
// reached only through form_lines once runs(avx512) has said that the
// processor has them (forms_x86.cc). This file is a part of core.cc, which
// includes it after lines.cc, and does not compile alone: it uses
// lines.cc's names, whose pending block and layers it writes.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "banner/banner.h"
#include "banner/forms.h"
#include "banner/turn512.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

namespace {

// Bit 0 of each of the 64 / w slots of a chunk.
constexpr std::uint64_t slots(int w) {
  std::uint64_t s = 0;
  for (int i = 0; i < 64 / w; i++) s |= 1ull << (w * i);
  return s;
}

// The rows of ncols columns from p, each a line, from the turned rows in
// x; returns the end. With ncols known, as for a full block, every
// chunk's place in the row is a constant and the loops unroll; so does
// the loop over the rows, each taken from its lane by a constant.
template <int w>
[[gnu::always_inline]] inline
    __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"))) char*
    put_chunks(char* p, int ncols, const __m512i (&x)[4]) {
  auto& ls = *state_of<lines_state>;
  constexpr int n = 64 / w, most = (8 * cols + n - 1) / n;
  int dots = 8 * ncols;
  // For chunk k: a bit at each slot of a dot of the row, and the places
  // that a clear dot keeps there.
  std::uint64_t dep[most], keep_clear[most];
  for (int k = 0; k < most; k++) {
    int m = dots - n * k < n ? dots - n * k : n;
    dep[k] = m <= 0 ? 0 : w * m >= 64 ? slots(w) : slots(w) & ((1ull << (w * m)) - 1);
    keep_clear[k] = dep[k] * ls.clear_places;
  }
  const __m512i text = _mm512_load_si512(ls.pattern), blank = _mm512_set1_epi8(' ');
#pragma GCC unroll 16
  for (int r = 0; r < rows; r++) {
    __m128i row = lane(x[r / 4], r % 4);
    std::uint64_t lo = _mm_cvtsi128_si64(row), hi = _mm_extract_epi64(row, 1);
#pragma GCC unroll 20
    for (int k = 0; k < most; k++) {
      if (dep[k] == 0) break;
      // The places of the set dots' bytes; a clear dot keeps fewer places
      // than a set one, which keeps those too.
      std::uint64_t set = _pdep_u64(dots_from(lo, hi, n * k, n), dep[k]) * ls.set_places;
      std::uint64_t keep = set | keep_clear[k];
      // The bytes of the chunk that are display text: the kept places of
      // the set dots.
      __m512i v = _mm512_mask_expand_epi8(blank, _pext_u64(set, keep), text);
      _mm512_storeu_si512(p, v);
      p += _mm_popcnt_u64(keep);
    }
    *p++ = '\n';
  }
  return p;
}

// Writes the block's rows of con columns, each a line, and one more line
// end after a partial block, as lines.cc's write_block does.
template <int w>
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"))) void chunks(
    bool partial) {
  auto& ls = *state_of<lines_state>;
  char* p = hi;
  int ncols = con;
  __m512i x[4];
  turn512(&ls.bits[0][0], x);
  p = ncols == cols ? put_chunks<w>(p, cols, x) : put_chunks<w>(p, ncols, x);
  if (partial) *p++ = '\n';
  con = 0;
  hi = ready(p - hi, block_room);
}

void partial512() { state_of<lines_state>->write512(true); }

void full512() { state_of<lines_state>->write512(false); }

constexpr variant lines512 = variant_of<bits1, bits2, partial512, full512>;

}  // namespace

// The form for dots of set bytes of text and clear spaces, each 1 to 16.
// A dot of up to 8 byte places has a writer of its own; a longer one, a
// display text of several characters, is the SSE2 form's: each unrolled
// width takes 30 to 60 KB of code, and a chunk of a wide dot holds so few
// dots that the compress gains little. So is a display text of fewer bytes
// than columns, which no UTF-8 text of characters one or two columns wide
// is (a character of two columns takes three bytes or four): the writer
// takes a set dot's places to hold a clear one's, which spares it two
// operations a chunk.
variant avx512_lines(const char* text, int set, int clear, long& past) {
  auto& ls = *state_of<lines_state>;
  constexpr void (*by_width[8])(bool) = {chunks<1>, chunks<2>, chunks<3>, chunks<4>,
                                         chunks<5>, chunks<6>, chunks<7>, chunks<8>};
  int w = set > clear ? set : clear;
  if (w > 8 || clear > set) return {};
  for (int i = 0; i < 64; i++) ls.pattern[i] = text[i % set];
  ls.set_places = (1ull << set) - 1;
  ls.clear_places = (1ull << clear) - 1;
  ls.write512 = by_width[w - 1];
  // The last chunk's store reaches 64 bytes from where it starts.
  if (past < 64) past = 64;
  return lines512;
}

}  // namespace sobrel
