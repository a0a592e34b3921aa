// fonts_web.cc: the fonts of the web page's module: no font to name with -f, and the browser's
// fonts for a character that the built-in font lacks.
//
// The page lends the module a function of its own, Module.sobrel_glyph(cp, w, h), which draws
// the character in the browser's fonts on a canvas of w by h pixels and returns its dots, a
// byte a pixel, or null where no font of the browser has it. That is the fallback here, as
// fontconfig's fonts are the native command's: one font, number 0, asked for one character at
// a time, in the cell the character takes on a terminal. Without the function (the module
// under node) every character the built-in font lacks is 〓, as with --no-fallback.
#include <emscripten.h>

#include <cstring>

#include "glyph/fonts.h"
#include "utf8/tables.h"

namespace sobrel {

namespace {

const char none[] = "the web page draws with its own font, and the browser's for what it lacks";

// The page's drawing of cp into bits, rows of (w + 7) / 8 bytes, the
// leftmost dot in a byte's high bit; 1 when drawn, 0 when not. The body
// is C tokens too: its comparisons are JavaScript's loose ones, as
// clang-format parts a strict one (!= =).
EM_JS(int, browser_glyph, (unsigned cp, int w, int h, unsigned char* bits), {
  if (typeof Module['sobrel_glyph'] != 'function') return 0;
  const dots = Module['sobrel_glyph'](cp, w, h);
  if (!dots) return 0;
  const stride = (w + 7) >> 3;
  HEAPU8.fill(0, bits, bits + stride * h);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++)
      if (dots[y * w + x]) HEAPU8[bits + y * stride + (x >> 3)] |= 0x80 >> (x & 7);
  return 1;
});

// The last character drawn, its cell and dots. The page keeps what it
// drew (each character is asked twice, whether there is a glyph and then
// the glyph), and names the characters of each banner it drew.
constexpr int px_max = 256;
unsigned char drawn[px_max * (2 * px_max / 2 + 7) / 8];
cell last_cell{};

bool ask(char32_t cp, int px) {
  int w = columns(cp) * px / 2, h = px;
  if (px <= 0 || px > px_max || browser_glyph(cp, w, h, drawn) != 1) return false;
  // Its baseline where the built-in font's is, two rows of sixteen up.
  last_cell = cell{w, h, h - h / 8, drawn};
  return true;
}

int asked_px = 16;

}  // namespace

const char* open_fonts(const char*, int) { return none; }
int font_count() { return 0; }
void font_metrics(int, int& rows, int& base) {
  rows = asked_px;
  base = asked_px - asked_px / 8;
}
int font_glyph(int i, char32_t cp, cell& g) {
  if (i != 0 || !ask(cp, asked_px)) return 0;
  g = last_cell;
  return 1;
}
bool glyph_kept() { return false; }
int fallback(char32_t cp, int px) {
  asked_px = px;
  return ask(cp, px) ? 0 : -1;
}
const char* font_error() { return none; }
const char* list_fonts(void (*)(const char*)) { return none; }
void close_fonts() {}
void free_fonts(fonts_state&) {}

}  // namespace sobrel
