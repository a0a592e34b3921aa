// picture.h: a layout's blocks as a picture: SVG, PNG or an HTML page,
// every dot a square of pixels; and the first pass that measures it.
#ifndef SOBREL_BANNER_PICTURE_H
#define SOBREL_BANNER_PICTURE_H

#include "banner/banner.h"
#include "banner/colour.h"
#include "base/state.h"

namespace sobrel {

enum class picture { svg, png, html };

// The picture's state, from mkmeasure to end_picture.
// The bytes of a picture's text that its name takes at most.
inline constexpr int picture_name_max = 200;

struct picture_state {
  layout place{};
  long wide = 0;                 // the picture's width in dots
  long long high = 0, done = 0;  // its height in dots, and the rows written
  long widest = 0;               // the first pass: the widest row of dots
  long long tall = 0;            // and the rows
  bool over = false;             // and the picture so far is larger than it may be

  picture kind{};
  int scale = 0;
  int margin = 0;  // clear dots around the blocks: left, right and on top
  paint colours{};
  bool filled = false;  // a background, else the clear dots are transparent
  rgb ground{};

  // One row of the picture: the shade of each dot plus one, 0 for clear.
  unsigned char* dots = nullptr;
  // The row of pixels for PNG, and its bytes.
  unsigned char* pixels = nullptr;
  long pixel_bytes = 0;
  int depth = 0;

  bool failed = false;
  const char* picture_why = "";  // why end_picture failed
  // The second pass drew more rows or fewer than the first measured, or
  // a wider one: its text was not the same.
  bool misfit = false;

  // The start of the text the picture draws, its accessible name in SVG
  // and HTML (picture_text): escaped for an attribute and for text, each
  // line end a space, cut at a character with an ellipsis.
  char name[picture_name_max * 6 + 4] = "";  // each byte at most an escape of six
};

// The first n bytes of the text of the picture to come, UTF-8, of which
// it takes its name: an SVG picture and an HTML page say it to a screen
// reader (role="img" with aria-label and a title) as the banner's words.
void picture_text(const unsigned char* p, long n);

// Frees the rows of a picture that did not end and starts the state anew.
void free_picture(picture_state& s);

// The picture is as many dots wide as the widest row of a block with
// the spaces that place it in the span, and at least the span; a block
// is its rows of dots, and one clear row after it where the text shows
// an empty line. Both must be known before the first row is written:
// mkmeasure makes the layout l count them in a first pass over the text,
// which writes nothing, and measured gives them. The pass sets over once
// the picture so far, a picture of f at scale, no longer fits
// (picture_fits): more text can only make it larger. The smallest
// picture, the span by one row, is tried at once.
void mkmeasure(const layout& l, picture f, int scale);
void measured(long& width, long long& height);

// The largest picture of each format, in pixels a side: PNG's 2^31 - 1,
// and for SVG and HTML the 32767 that browsers draw.
long long picture_max(picture f);

// The most pixels a picture of any format has in all: 2^28, 16384 by
// 16384, the largest canvas that Chrome, Edge and Safari draw, and a
// picture that an image viewer can hold. An SVG picture or an HTML page
// counts the pixels of its size, its dots at its scale, as a browser
// draws them.
inline constexpr long long picture_pixels_max = 1LL << 28;

// Whether a picture of f, width by height dots of scale pixels each, is
// within picture_max a side and picture_pixels_max in all.
bool picture_fits(picture f, int scale, long width, long long height);

// Makes the layout l write its blocks as a picture of f, width by
// height dots of scale pixels each (as measured), the set dots coloured
// by p (black when its kind is none), the clear ones transparent, or
// filled with background when there is one, with margin clear dots to
// the left and the right of the blocks and above them (a block's line
// end is the margin below it). The header goes out now. Returns nullptr,
// or why the picture cannot start.
const char* mkpicture(picture f, long width, long long height, int scale, const paint& p,
                      const rgb* background, const layout& l, int margin = 0);

// Ends the picture: the rows the text did not fill (when it changed
// between the passes) as clear rows, and the format's end. False when
// the format's writer failed, with why in picture_why of the state;
// misfit there tells whether the text changed.
bool end_picture();

}  // namespace sobrel

#endif
