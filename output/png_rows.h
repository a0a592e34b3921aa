// png_rows.h: the rows of the last PNG picture, kept for the caller of the WebAssembly module
// (png_rows.cc), which deflates them itself.
#ifndef SOBREL_OUTPUT_PNG_ROWS_H
#define SOBREL_OUTPUT_PNG_ROWS_H

#include <cstdint>

namespace sobrel {

// The picture: width by height pixels of depth bits (1 or 8) from a
// palette of colours (red, green, blue), the first transparent when clear
// is set; its data, len bytes, are the rows, each behind a filter byte
// of 0. Fixed widths, so that JavaScript reads it at known offsets: the
// six numbers, the data's address and length, then the palette.
struct png_rows {
  std::uint32_t width, height, depth, colours, clear;
  unsigned char* data;
  std::uint32_t len;
  unsigned char palette[3 * 256];
};
extern png_rows rows_kept;

}  // namespace sobrel

#endif
