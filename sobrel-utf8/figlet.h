// figlet.h: the glyphs of a run written as a FIGlet or TOIlet font instead of a banner.
//
// A FIGlet font (.flf) and a TOIlet font (.tlf) are text: a header line,
// comment lines, then each character's rows, every row ended by an
// endmark and the last by two. The 95 printable ASCII characters come
// first, then the seven German ones (Ä Ö Ü ä ö ü ß) in their order, and
// after them any other character, each after a line of its code (a code
// tag). The glyphs are those the banner draws with -w 0: each character
// goes through the blocks alone, on a line of its own, and this file's
// block writer takes the place of the dense forms' to write its cells as
// rows of the font. TOIlet's files are UTF-8 throughout; FIGlet's are
// bytes, which figlet -C utf8 reads as UTF-8 too.
#ifndef SOBREL_SOBREL_UTF8_FIGLET_H
#define SOBREL_SOBREL_UTF8_FIGLET_H

#include "base/state.h"
#include "sobrel-utf8/options.h"

namespace sobrel {

// The characters of the font, in the order the font holds them: the 102
// that every FIGlet font has, then the others by code. text (n bytes of
// UTF-8, or nullptr for none) gives the others; without a text they are
// every character of code page 932. drawn says whether the source draws
// a character: those it does not are left out, or are empty glyphs where
// every font must have them. Fills f's list of characters and the text to
// draw, each drawn character on a line of its own; false without memory.
struct figlet_state;
bool figlet_chars(figlet_state& f, const unsigned char* text, long n, bool (*drawn)(char32_t cp));

// Takes over the blocks' writer (draw_block), which mkcells made for the
// form of o, so that each block, the glyph of the next character, goes
// into the font. The display text is set's bytes; the blocks are rows
// high, base of them above the baseline; made_by and source are for the
// font's comments, and are kept until it is written.
bool start_figlet(const options& o, const char* set, int rows, int base, const char* made_by,
                  const char* source);

// Writes the font: the header, whose sizes are known once every glyph is
// in, the comments and the glyphs. False when a write failed.
bool end_figlet();

// What a font being written keeps (see base/state.h).
struct figlet_state {
  figlet_kind kind;
  // The characters, whether each is drawn, and the text of the drawn
  // ones, each followed by a line end.
  char32_t* cps;
  bool* drawn;
  long ncps, next, cps_room, drawn_room;
  unsigned char* text;
  long text_len, text_size;
  // The glyphs' lines as they are made, and the longest in bytes.
  char* body;
  long body_len, body_size;
  long longest;
  int height, base;  // rows of a glyph, and of them above the baseline
  char endmark, hardblank;
  long tagged;          // characters after a code tag
  const char* made_by;  // the options, for the comments
  const char* source;   // where the glyphs come from, for the comments
  bool no_memory;
};

// Frees what s holds.
void free_figlet(figlet_state& s);

}  // namespace sobrel

#endif
