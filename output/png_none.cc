// png_none.cc: no PNG pictures, where libpng is not at hand (Windows).
#include "output/png.h"

namespace sobrel {

bool png_built = false;

const char* png_start(unsigned, unsigned, int, const unsigned char*, int, bool) {
  return state_of<png_state>->png_why = "this build writes no PNG";
}
bool png_row(const unsigned char*) { return false; }
bool png_end() { return false; }
void free_png(png_state&) {}

}  // namespace sobrel
