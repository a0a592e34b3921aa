// fonts.h: the fonts of the system, read by FreeType and named by
// fontconfig, which are loaded only when a font is asked for.
//
// Nothing here shows the libraries' types: the rest of the code sees a
// font as its place in the chain, and a glyph as a cell of dots. The
// libraries are opened with dlopen on the first call that needs them
// (fonts_ft.cc), so that a run without a font starts as fast as one of a
// build without them, and the command depends on the C library alone.
#ifndef SOBREL_GLYPH_FONTS_H
#define SOBREL_GLYPH_FONTS_H

namespace sobrel {

// The largest pixel size, and so the most rows a glyph takes; a glyph is
// at most dots_max dots wide. A bitmap font taller, or a glyph wider, is
// refused rather than laid into a block of that size.
inline constexpr int px_max = 256;
inline constexpr int dots_max = 1024;

// A rendered glyph in the cell of its font: rows rows, base of them above
// the baseline, w dots wide (its advance, and more where the drawing
// reaches past it). One bit a dot: each row is (w + 7) / 8 bytes, top row
// first, the leftmost dot in the high bit. bits stays valid while the
// font is open.
struct cell {
  int w, rows, base;
  const unsigned char* bits;
};

// Opens each font of list, FONT[,FONT...], after those already open. A
// FONT is a file; or the name of a font file in the system's font folders
// without its suffix (jiskan16-2004-1); or a fontconfig pattern (unifont,
// IPAGothic:pixelsize=24). One that names no pixel size is opened at px.
// Returns nullptr, or why a font was refused, naming it.
const char* open_fonts(const char* list, int px);

// How many fonts are open: the chain, then the fallbacks found.
int font_count();

// The rows of the cell of font i and how many of them are above its
// baseline.
void font_metrics(int i, int& rows, int& base);

// Puts the glyph of cp in font i into g: 1 when the font has it, 0 when
// it lacks it, -1 when it failed, for which font_error says why. Each
// glyph is rendered once and kept.
int font_glyph(int i, char32_t cp, cell& g);

// A font of the system that has cp, as fontconfig finds one for it and
// as a terminal falls back to it, opened at px pixels unless it is open
// already: its index, or -1 when there is none or fontconfig is missing.
// Each code point is asked about once.
int fallback(char32_t cp, int px);

// Why the last call failed, naming the font and what FreeType said.
const char* font_error();

// Hands put each line of the list of the fonts that fontconfig knows,
// with their sizes. Returns nullptr, or why there is no list.
const char* list_fonts(void (*put)(const char* line));

// Closes every font. Only the tests call it, so that each starts from
// none; a command's fonts stay open until it exits.
void close_fonts();

}  // namespace sobrel

#endif
