// options.h: sobrel-utf8's command line: the table of its options, their help, and the operands.
#ifndef SOBREL_SOBREL_UTF8_OPTIONS_H
#define SOBREL_SOBREL_UTF8_OPTIONS_H

#include <span>

#include "banner/colour.h"
#include "banner/dense.h"
#include "banner/picture.h"

namespace sobrel {

inline constexpr char usage[] =
    "usage: sobrel-utf8 [OPTION]... [FILE [CHAR]]\n"
    "       sobrel-utf8 [OPTION]... -m TEXT...\n";

// One option of the command line, a row of the table that the parse, the
// help and the web page's controls all come from: its long name, its
// letter (0 when it has none), the name of its value in the help (nullptr
// when it takes none), and its help, lines that the help writes one
// under the other beside the option.
struct option_row {
  const char* name;
  char letter;
  const char* value;
  const char* help;
};

// The options, in the order the help lists them.
std::span<const option_row> option_table();

// The help after the usage: the text before the options, each row of
// the table, and the text after them; a NUL ends it.
const char* help();

// The widest banner -w takes, in columns of the terminal (the refusal
// in options.cc names it).
inline constexpr long width_max = 4096;

// What -E writes: the text (the default), or a picture of one of
// banner/picture.h's formats.
enum class format { text, svg, png, html };

// The formats by name, in the order of format and of -E list; a row of a
// picture names its kind, and png needs a build that writes PNG.
struct format_row {
  format fmt;
  const char* name;
  bool pictured;
  picture pic;  // where pictured
};
inline constexpr format_row formats[] = {{format::text, "text", false, picture::svg},
                                         {format::svg, "svg", true, picture::svg},
                                         {format::png, "png", true, picture::png},
                                         {format::html, "html", true, picture::html}};
inline constexpr const format_row& format_of(format f) { return formats[static_cast<int>(f)]; }

// The forms of -p by name, in the order of pixels.
struct pixel_row {
  pixels px;
  const char* name;
};
inline constexpr pixel_row pixel_forms[] = {{pixels::dot, "dot"},
                                            {pixels::half, "half"},
                                            {pixels::quad, "quad"},
                                            {pixels::braille, "braille"}};

// The fonts that --figlet-font writes in place of a banner.
enum class figlet_kind { none, flf, tlf };

// The largest --scale, pixels a dot: a row of a picture is held whole.
inline constexpr long scale_max = 1024;

// The most clear dots --spacing sets between two glyphs.
inline constexpr long spacing_max = 64;

// What the command line asks for.
struct options {
  const char* file = nullptr;  // the FILE operand, or nullptr for standard input
  const char* chr = nullptr;   // the display text, from CHAR or -i, or nullptr
  char* message =
      nullptr;      // the -m texts, each ending in a line end (the caller frees them), or nullptr
  long width = -1;  // -w COLUMNS, 0 for no limit; -1 when not given
  bool termwidth = false;     // -t: the width of the terminal
  bool lines = false;         // -n: the line breaks of the text kept
  char align = 0;             // 'l', 'c' or 'r' from -l, -c, -r, or 0
  pixels px = pixels::dot;    // -p: the dots in text
  bool wide = false;          // --ambiguous=wide
  paint colour;               // --color, --gradient, --rainbow
  bool down = false;          // --gradient-dir=down
  format fmt = format::text;  // -E
  bool list = false;          // -E list
  long scale = 4;             // --scale: pixels a dot of a picture
  bool scaled = false;        // --scale given
  bool directed = false;      // --gradient-dir given
  bool filled = false;        // --background given, in a picture's colours
  rgb background{255, 255, 255};
  rgb ground_text{};            // --background in text
  int ground_named = -1;        // and the number of its terminal name, or -1
  bool forms = false;           // any of the options above: the layout's path
  const char* fonts = nullptr;  // -f FONT[,FONT...], or nullptr for the built-in font alone
  int size = 16;                // --size: the pixel size of a font that names none
  bool list_fonts = false;      // --list-fonts
  bool fallback = true;         // off with --no-fallback
  bool kerning = false;         // -k: a narrow glyph cut to its inked columns
  long spacing = -1;            // --spacing: clear dots between glyphs; -1 when not given
  bool help = false, version = false;

  figlet_kind figlet = figlet_kind::none;  // --figlet-font: a font in place of a banner
};

// Reads the options and operands into o, the way GNU tools read them:
// short options grouped, a value after =, or in the next argument, and
// -- ending the options. Returns why the command line is refused, or
// nullptr.
const char* parse(int argc, char** argv, options& o);

}  // namespace sobrel

#endif
