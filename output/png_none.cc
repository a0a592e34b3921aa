// png_none.cc: no PNG pictures, where libpng is not at hand (Windows).
#include "output/png.h"

namespace sobrel {

const bool png_built = false;
const char* png_why = "this build writes no PNG";

const char* png_start(unsigned, unsigned, int, const unsigned char*, int, bool) { return png_why; }
bool png_row(const unsigned char*) { return false; }
bool png_end() { return false; }

}  // namespace sobrel
