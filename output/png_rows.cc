// png_rows.cc: PNG in the WebAssembly module, which has no libpng: the picture's rows and palette
// are kept for the module's caller, whose own deflate writes the file (the npm package: node's
// zlib), and nothing is written to the output.
//
// The page's runs ask for no PNG, as before: png_built is set only while
// the caller draws a PNG itself (web_png in sobrel-utf8/web.cc).
#include "output/png_rows.h"

#include <cstdlib>
#include <cstring>

#include "base/grow.h"
#include "output/png.h"

namespace sobrel {

bool png_built = false;

// The module draws one picture at a time, for one caller.
png_rows rows_kept;

namespace {

long room;  // the bytes allocated at rows_kept.data
long row_bytes;

}  // namespace

const char* png_start(unsigned width, unsigned height, int depth, const unsigned char* palette,
                      int n, bool clear) {
  auto& pn = *state_of<png_state>;
  if (!png_built) return pn.png_why = "this build writes no PNG";
  rows_kept.width = width;
  rows_kept.height = height;
  rows_kept.depth = static_cast<std::uint32_t>(depth);
  rows_kept.colours = static_cast<std::uint32_t>(n);
  rows_kept.clear = clear;
  std::memcpy(rows_kept.palette, palette, static_cast<std::size_t>(3 * n));
  row_bytes = depth == 1 ? (static_cast<long>(width) + 7) / 8 : static_cast<long>(width);
  rows_kept.len = 0;
  return nullptr;
}

// Each row behind its filter byte, 0 (none), as the picture's data has it
// before it is deflated.
bool png_row(const unsigned char* row) {
  if (!grow(rows_kept.data, room, static_cast<long>(rows_kept.len) + row_bytes + 1, 1L << 16)) {
    state_of<png_state>->png_why = "no memory for the picture's rows";
    return false;
  }
  rows_kept.data[rows_kept.len] = 0;
  std::memcpy(rows_kept.data + rows_kept.len + 1, row, static_cast<std::size_t>(row_bytes));
  rows_kept.len += static_cast<std::uint32_t>(row_bytes + 1);
  return true;
}

bool png_end() { return true; }

void free_png(png_state&) {}

}  // namespace sobrel
