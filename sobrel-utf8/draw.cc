// draw.cc: sobrel-utf8's characters from the fonts of the system (draw.h).
#include "sobrel-utf8/draw.h"

#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "banner/cells.h"
#include "banner/kinsoku.h"
#include "glyph/fonts.h"
#include "glyph/glyph.h"
#include "output/out.h"
#include "utf8/reader.h"
#include "utf8/tables.h"

namespace sobrel {

namespace {

using drawn = draw_state::drawn;

// The built-in font's cell: sixteen rows, fourteen above the baseline, as
// the Shinonome fonts it comes from have them.
constexpr int builtin_rows = 16, builtin_base = 14;

// Reports a font that failed to draw a glyph, once for the run.
void failed() {
  auto& ds = *state_of<draw_state>;
  if (!ds.font_failed) note("%s: %s\n", me, font_error());
  ds.font_failed = true;
}

// Whether a fallback may draw cp. A private-use code point (the user-
// defined area of code page 932 among them) means what each font makes of
// it, so another font's glyph is another character; a mark, a format
// character or a separator takes no room of its own and would vanish; a
// code point that is no character (unassigned, a noncharacter, a
// surrogate) has no glyph, whatever box a font draws there. All stay 〓,
// and are reported. Kept out of the loops that call fallen, as the one
// lookup it made before the test of unassigned code points was: taken
// in, its two lookups held registers that the loop of draw_fonts needs,
// and it ran 7% more instructions with -f unifont over the manual pages.
[[gnu::noinline]] bool may_fall(char32_t cp) {
  bool private_use = (cp >= 0xe000 && cp <= 0xf8ff) || cp >= 0xf0000;
  return !private_use && !invisible(cp) && !unassigned(cp);
}

// The glyph of cp in the fallback that has it, or false.
bool fallen(char32_t cp, cell& g) {
  auto& ds = *state_of<draw_state>;
  if (!ds.how.fallback || !may_fall(cp)) return false;
  int i = fallback(cp, ds.how.px);
  if (i < 0) return false;
  int r = font_glyph(i, cp, g);
  if (r < 0) failed();
  return r == 1;
}

// Glyph g of cp under -k, cut to its ink unless it is wide (fit_cell): by
// its character's columns on a terminal, or, the built-in font's, by its
// two bytes of code page 932. Kept out of the loop of draw_fonts, as
// may_fall is: taken in, the lookup of the columns cost -f unifont a
// sixth of its time over the manual pages, -k or not.
[[gnu::noinline]] cell kerned(const cell& g, char32_t cp, bool builtin) {
  return fit_cell(g, builtin ? code[0] != 0 : columns(cp) == 2);
}

// The table of the glyphs drawn (known) is made once the run has drawn
// this many characters: the first glyph kept on each page of it costs a
// page fault, 2 to 3 us on this guest, which a short text does not win
// back (a line of 60 kanji took 0.13 ms longer with it).
constexpr long known_after = 1 << 16;

}  // namespace

void free_draw(draw_state& s) {
  std::free(s.known);
  s.known = nullptr;
}

void forget_drawn() {
  auto& ds = *state_of<draw_state>;
  free_draw(ds);
  ds.seen = 0;
}

bool has_fallback(char32_t cp) {
  cell g;
  return fallen(cp, g);
}

// The glyph goes into the built-in font's blocks through the composer, as
// a glyph of the font service would: its rows on the built-in baseline,
// cut to sixteen, in pieces of two columns (sixteen dots), the last one of
// one column when eight dots hold it; a glyph of no width, a mark, draws
// nothing. Each piece is drawn as the composer
// draws 〓, or a single byte, so that the block rules and the layouts see
// an ordinary character.
void draw_fallen(const unsigned char* p, long n) {
  long at = 0;
  for (long k = 0; k < nowned; k++) {
    walk(p + at, owned[k].at - at);
    at = owned[k].at;
    cell g;
    if (!fallen(owned[k].cp, g)) continue;
    int stride = (g.w + 7) / 8;
    for (int x = 0; x < g.w; x += 16) {
      bool one = g.w - x <= 8;
      std::memset(buff + 2, 0, 32);
      for (int r = 0; r < builtin_rows; r++) {
        int row = r - builtin_base + g.base;
        if (row < 0 || row >= g.rows) continue;
        for (int b = 0; b < (one ? 1 : 2); b++)
          if (x / 8 + b < stride)
            buff[2 + (one ? r : 2 * r + b)] = g.bits[row * stride + x / 8 + b];
      }
      code[0] = one ? 0 : 0x81;
      code[1] = one ? 0x20 : 0xac;  // a space, or 〓
      print_ptn();
    }
  }
  walk(p + at, n - at);
}

void draw_fonts(const unsigned char*, long) {
  auto& ds = *state_of<draw_state>;
  // Without room for the glyphs kept, each is looked up every time.
  ds.seen += nowned;
  if (ds.known == nullptr && ds.seen >= known_after)
    ds.known = static_cast<drawn*>(std::calloc(0x10000, sizeof(drawn)));
  for (long k = 0; k < nowned; k++) {
    char32_t cp = owned[k].cp;
    if (cp == '\n') {
      cells_line();
      continue;
    }
    if (cp < 0x10000 && ds.known != nullptr && ds.known[cp].bits != nullptr) {
      const drawn& d = ds.known[cp];
      cell g{d.w, d.rows, d.base, d.bits};
      if (ds.how.kern) g = kerned(g, cp, false);
      put_cell(g, d.cls);
      continue;
    }
    cell g;
    bool found = false, clean = true;
    // Control characters are the built-in font's, as without -f.
    for (int i = 0; cp >= 0x20 && i < ds.how.chain && !found; i++) {
      int r = font_glyph(i, cp, g);
      if (r < 0) failed();
      found = r == 1;
      clean = clean && r >= 0;
    }
    unsigned c = cp932_of(cp);
    // Its class where Japanese text breaks, by its code page 932 code, or
    // by the character when code page 932 lacks it.
    unsigned char cls = c < cp932_dropped ? kclass[c] : kinsoku_of(cp);
    // A glyph of a font that failed on the way is looked up again, as it
    // would be without the table, and so is one that the fonts do not
    // keep.
    if (found && clean && cp < 0x10000 && ds.known != nullptr && glyph_kept())
      ds.known[cp] = drawn{g.bits, static_cast<short>(g.w), static_cast<short>(g.rows),
                           static_cast<short>(g.base), cls};
    if (!found && c == cp932_dropped) continue;
    if (!found && c == cp932_none) {
      found = fallen(cp, g);
      if (!found) {
        ds.how.lacking(cp, owned_line + owned[k].line, owned_offset + owned[k].offset);
        c = 0x81ac;  // 〓
      }
    }
    if (!found) {
      code[0] = static_cast<unsigned char>(c > 0xff ? c >> 8 : 0);
      code[1] = static_cast<unsigned char>(c);
      read_ptn();
      g = cell{code[0] != 0 ? 16 : 8, builtin_rows, builtin_base, buff + 2};
    }
    if (ds.how.kern) g = kerned(g, cp, !found);
    put_cell(g, cls);
  }
}

}  // namespace sobrel
