// colour.h: the colours of the dots: one colour, a gradient or a rainbow,
// as palette shades, and their codes for a terminal.
#ifndef SOBREL_BANNER_COLOUR_H
#define SOBREL_BANNER_COLOUR_H

namespace sobrel {

struct rgb {
  unsigned char r, g, b;
};

// A colour as the options give it: one of the sixteen terminal colour
// names (black, red, green, yellow, blue, magenta, cyan, white, and each
// with bright- before it), a CSS color name (orange, gray, rebeccapurple,
// ...) or #rrggbb. Its red, green and blue in text go to c, and named to
// the number of the terminal name (0 to 15), or -1. A picture is a page's
// or an image viewer's, where a name means its CSS color (red #ff0000,
// white #ffffff): that goes to in_picture when given; a bright- name,
// which CSS lacks, is the terminal's there too. False when it is none.
bool colour_of(const char* s, rgb& c, int& named, rgb* in_picture = nullptr);

// How the dots are coloured. A gradient runs from its first stop to its
// last across each block, from its first dot column to its last, or down
// each block, from its top row to its bottom; a rainbow runs through the
// hues along the diagonals of each block.
enum class paint_kind { none, one, across, down, rainbow };
inline constexpr int stops_max = 16;
struct paint {
  paint_kind kind = paint_kind::none;
  rgb stops[stops_max];          // the colour, or the gradient's stops
  rgb picture_stops[stops_max];  // the same in a picture (colour_of)
  int nstops = 0;
  int named = -1;  // one colour given by its name: its number
  // In text, the colour of the clear dots behind the block, where given
  // (--background), and the number of its terminal name, or -1.
  bool ground = false;
  rgb ground_rgb{};
  int ground_named = -1;
};

// Reads the stops of a gradient, C1,C2[,...], into p; false when one is
// not a colour or there are fewer than two or more than stops_max.
bool gradient_of(const char* s, paint& p);

// The shades are the palette of the dots: a gradient of gradient_levels
// steps, a rainbow of rainbow_hues hues (a cycle every that many dots), or
// the one colour. The palette is that small so that a picture takes a
// palette of its own, and a terminal of 256 colours sees no banding
// beyond its own.
inline constexpr int gradient_levels = 240, rainbow_hues = 48;
int shades(const paint& p);
rgb shade_rgb(const paint& p, int i);

// The shade of the dot at column x and row y of a block w dots wide and
// h rows high.
int shade_at(const paint& p, int x, int y, int w, int h);

// The escape code that sets the terminal's foreground to shade i, into s
// (room for 20 bytes), and its length: a named colour by its own code of
// the sixteen, others in 24-bit colour when truecolor, else as the
// nearest of the 256 colours.
int sgr(const paint& p, int i, bool truecolor, char* s);

// The escape code that sets the terminal's background to c, into s
// (room for 20 bytes), and its length: a terminal name's own code when
// named is one (0 to 15), else 24-bit when truecolor, else the nearest of
// the 256 colours.
int sgr_ground(rgb c, int named, bool truecolor, char* s);

// The nearest colour of a terminal's 256 to c: of the 6 x 6 x 6 cube
// (16 to 231) or of the gray ramp (232 to 255).
int nearest256(rgb c);

// The colour of each of the sixteen names, as xterm draws them by
// default, for the pictures.
extern const rgb named_rgb[16];

}  // namespace sobrel

#endif
