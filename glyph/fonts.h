// fonts.h: the fonts of the system, read by FreeType and named by
// fontconfig, which are loaded only when a font is asked for.
//
// Nothing here shows the libraries' types: the rest of the code sees a
// font as its place in the chain, and a glyph as a cell of dots; a
// banner's fonts hold FreeType's faces by a pointer to its struct, named
// and not defined. The libraries are opened with dlopen on the first call that needs them
// (fonts_ft.cc), so that a run without a font starts as fast as one of a
// build without them, and the command depends on the C library alone.
#ifndef SOBREL_GLYPH_FONTS_H
#define SOBREL_GLYPH_FONTS_H

#include "base/state.h"

struct FT_FaceRec_;  // FreeType's face, FT_Face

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
// A face of a file open already at the same size is not opened again: it
// would draw nothing the first did not, and the chain goes without it.
// Returns nullptr, or why a font was refused, naming it.
const char* open_fonts(const char* list, int px);

// How many fonts are open: the chain, then the fallbacks found.
int font_count();

// The rows of the cell of font i and how many of them are above its
// baseline.
void font_metrics(int i, int& rows, int& base);

// Puts the glyph of cp in font i into g: 1 when the font has it, 0 when
// it lacks it, -1 when it failed, for which font_error says why. A glyph
// is rendered once and kept while the glyphs kept of every font take
// less than glyphs_room bytes; past that, each is rendered when asked,
// and its bits hold only until the next call (glyph_kept says which).
// Nothing is kept of a glyph that the font lacks. A fallback's glyph is
// drawn at the size that fits the cell the character takes on a
// terminal: px / 2 dots a column (columns in utf8/tables.h), px rows.
int font_glyph(int i, char32_t cp, cell& g);

// Whether the glyph that font_glyph put last is kept while its font is
// open.
bool glyph_kept();

// A font of the system that has cp, as fontconfig finds one for it and
// as a terminal falls back to it, opened at px pixels unless it is open
// already: its index, or -1 when there is none or fontconfig is missing.
// A fallback open already that has cp answers first; else fontconfig's
// fonts are taken in the order it matches them, and for each block of
// 256 code points the fonts that have one of them are found once.
int fallback(char32_t cp, int px);

// Why the last call failed, naming the font and what FreeType said.
const char* font_error();

// Hands put each line of the list of the fonts that fontconfig knows,
// with their sizes. Returns nullptr, or why there is no list.
const char* list_fonts(void (*put)(const char* line));

// Closes every font. Only the tests call it, so that each starts from
// none; a command's fonts stay open until it exits.
void close_fonts();

// What a banner keeps of its fonts (see base/state.h): the fonts it has
// open, their glyphs rendered, and why its last call failed. The
// libraries, their functions, FreeType's library handle, fontconfig's
// configuration and what it answered of the fallbacks are the process's,
// the same for every banner (fonts_ft.cc).
struct fonts_state {
  // How a font numbers its glyphs: by Unicode, or by the codes of a JIS
  // character set, from its BDF properties.
  enum class encoding { unicode, jisx0208, jisx0201, jisx0213_1, jisx0213_2 };

  // A glyph kept once rendered: none there when cp is empty.
  static constexpr char32_t empty_slot = 0xffffffff;
  struct kept {
    char32_t cp;
    int w;
    unsigned char* bits;
  };

  // An open font. The command uses no C++ library (its start would load
  // it), so this is plain memory: the name is allocated, and
  // the glyphs kept in a table of open addressing that doubles when half
  // full, each glyph's bits allocated once, so that they stay where they are.
  struct typeface {
    char* name;           // as the list gave it, quoted for messages
    unsigned char* data;  // the file inflated, for a compressed one
    FT_FaceRec_* face;
    encoding enc;
    int rows, base;
    int px;                  // the pixel size it was opened at
    unsigned long dev, ino;  // its file, so that a file is opened once
    int index;               // the face's in the file
    kept* slots;
    unsigned size, used;  // slots, a power of two, and those in use
    bool fallback;
  };

  // The fonts of the chain, then the fallbacks that were found: at most
  // this many, so that a text of many scripts cannot open without end.
  static constexpr int faces_max = 64;
  typeface faces[faces_max];
  int nfaces;

  // The bytes that the glyphs kept of every font take, their tables
  // among them, and the most they take: a text of every character stays
  // in a few MiB.
  static constexpr long glyphs_room = 8l << 20;
  long kept_bytes;

  // The bits of the last glyph rendered past glyphs_room, freed at the
  // next, and whether the last glyph given was kept.
  unsigned char* loose;
  bool last_kept;

  char why[512];
};

// Closes the fonts of s and frees what they hold, as close_fonts does for
// the state in force.
void free_fonts(fonts_state& s);

}  // namespace sobrel

#endif
