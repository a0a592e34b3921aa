// png.h: a PNG picture written a row at a time, through libpng, loaded
// only when a picture is asked for.
#ifndef SOBREL_OUTPUT_PNG_H
#define SOBREL_OUTPUT_PNG_H

#include "base/state.h"

namespace sobrel {

// Whether this build can write PNG at all (Windows: not; the WebAssembly
// module only while its caller draws one, png_rows.h).
extern bool png_built;

// Loads libpng and starts a picture of width by height pixels with a
// palette of n colours (red, green and blue bytes each), the first of
// them transparent when clear is set, of depth bits a pixel (1 or 8).
// Its bytes go to the output (out.h). Returns nullptr, or why it cannot
// start: libpng is not installed, or refused the picture.
const char* png_start(unsigned width, unsigned height, int depth, const unsigned char* palette,
                      int n, bool clear);

// Writes the next row, its pixels packed as the depth asks (eight to a
// byte, the first in the highest bit, for depth 1). False when libpng
// failed, with why.
bool png_row(const unsigned char* row);

// Ends the picture; false when libpng failed.
bool png_end();

// The picture being written (see base/state.h): libpng's writer and its
// header, opaque here, and why the last call failed.
struct png_state {
  void* png;
  void* info;
  char why[160];
  const char* png_why = "";
};

// Ends the picture of s, if one is still open, without writing its end.
void free_png(png_state& s);

}  // namespace sobrel

#endif
