// plan.h: what a run of sobrel-utf8 does, made from its options and its environment alone.
#ifndef SOBREL_SOBREL_UTF8_PLAN_H
#define SOBREL_SOBREL_UTF8_PLAN_H

#include "banner/banner.h"
#include "banner/colour.h"
#include "banner/dense.h"
#include "banner/picture.h"
#include "sobrel-utf8/options.h"

namespace sobrel {

// What a run reads of the world around it, read in one place (run.cc)
// and handed in, so that a caller without a terminal or an environment
// of its own (the web page, a library) gives its own.
struct environment {
  const char* columns = nullptr;    // $COLUMNS, or nullptr when unset
  int terminal = 0;                 // the columns of the terminal that is standard output, or 0
  const char* colorterm = nullptr;  // $COLORTERM, or nullptr
  const char* no_color = nullptr;   // $NO_COLOR, or nullptr
  bool out_terminal = false;        // the command's standard output is a terminal
  // The columns of the terminal the user sits at when standard output is
  // not one (standard error's, else the controlling terminal's), or 0.
  // Asked only for -t, so that a run without it opens nothing more.
  int (*tty)() = nullptr;
};

// Where the glyphs come from: the built-in font, or the fonts of -f
// before it.
enum class source { builtin, fonts };

// What the blocks become: sobrel's blocks of ten glyphs in lines (no
// layout), the lines of a layout, the cells of a layout (dense dots or
// colour, banner/dense.h), or a picture of a layout.
enum class sink { lines, layout, cells, picture };

struct plan {
  source from = source::builtin;
  bool fallback = true;  // a character the fonts lack from a font of the system
  const char* chr = "";  // the display text of a set dot
  int cols = 0;          // and its columns
  int gcols = 8;         // the columns of a glyph column (8 dots)
  bool laid = false;     // whether there is a layout, l
  bool fit = false;      // a picture as wide as its longest line, in a margin of a dot
  layout l{};
  bool capped = false;  // the width holds more than a block, cols_max glyph columns
  sink to = sink::lines;
  picture pic = picture::svg;  // of sink::picture
  paint colour;                // of the cells or the picture, none where NO_COLOR rules it out
  bool truecolor = false;      // colour in 24 bits rather than in 256
  int span = 0;                // the columns of a row of the banner
  int narrow = 0;              // the terminal's columns, when fewer than span and -t would fit them
  // -k or --spacing: the built-in font's glyphs go through the blocks of
  // any width, as the fonts of -f do, each narrow glyph cut to its ink
  // (kern) and gap clear dots between glyphs.
  bool fitted = false;
  bool kern = false;
  int gap = 0;
  // The options given that have no effect here, each said once: their
  // names and what they would need.
  struct idle_option {
    const char* name;
    const char* needs;
  } idle[2]{};
  int nidle = 0;
};

// The plan of the options o in the environment env, into p. Returns why
// the options cannot run (the display text refused), or nullptr.
const char* make_plan(const options& o, const environment& env, plan& p);

}  // namespace sobrel

#endif
