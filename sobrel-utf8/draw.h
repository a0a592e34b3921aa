// draw.h: sobrel-utf8's characters from the fonts of the system: those of
// -f, the built-in font, and the fallback that fontconfig finds.
#ifndef SOBREL_SOBREL_UTF8_DRAW_H
#define SOBREL_SOBREL_UTF8_DRAW_H

#include "base/state.h"

namespace sobrel {

// What the driver sets before the text: the fonts of -f that come before
// the built-in font (the first chain fonts of glyph/fonts.h), the pixel
// size of the fallbacks, whether there are fallbacks, the report of a
// character that nothing draws, at its line and byte offset in the text,
// and whether each narrow glyph is cut to its ink (-k, fit_cell).
struct drawing {
  int chain;
  int px;
  bool fallback;
  void (*lacking)(char32_t cp, long long line, long long offset);
  bool kern = false;
};

// Without -f, the reader's question (own_chars in utf8/reader.h): whether
// a character that the built-in font lacks has a fallback, of whose glyph
// draw_fallen then lays the sixteen rows into the built-in font's blocks.
bool has_fallback(char32_t cp);
void draw_fallen(const unsigned char* p, long n);

// With -f: every character of the text, from the reader, into the blocks
// of cells.h, from the first of the chain, the built-in font and the
// fallback that has it.
void draw_fonts(const unsigned char* p, long n);

// Forgets the glyphs that draw_fonts keeps of a run, before the next
// opens its fonts: those of the last are closed.
void forget_drawn();

// What the drawing keeps of a banner (see base/state.h).
struct draw_state {
  drawing how;

  // The glyph of each character below U+10000 that a font of the chain
  // drew, and its class, kept for the run: a text's characters are few and
  // come again and again, and one load from here takes the place of the
  // search of the chain's caches and of the tables of the code page and
  // of the classes, which took a quarter of the time of -f unifont.
  struct drawn {
    const unsigned char* bits;  // nullptr until drawn
    short w, rows, base;
    unsigned char cls;
  };
  drawn* known;

  // The characters drawn so far: known is made after enough of them.
  long seen;

  // Whether a font failed while drawing, which was reported then.
  bool font_failed;
};

// Frees the glyphs kept in s.
void free_draw(draw_state& s);

}  // namespace sobrel

#endif
