// fonts_none.cc: the fonts of the system where this build has none (Windows): every call says so.
#include "glyph/fonts.h"

namespace sobrel {

namespace {
const char none[] = "this build draws with its own font alone: fonts of the system are for Linux";
}

const char* open_fonts(const char*, int) { return none; }
int font_count() { return 0; }
void font_metrics(int, int& rows, int& base) { rows = base = 0; }
int font_glyph(int, char32_t, cell&) { return 0; }
bool glyph_kept() { return false; }
int fallback(char32_t, int) { return -1; }
const char* font_error() { return none; }
const char* list_fonts(void (*)(const char*)) { return none; }
void close_fonts() {}
void free_fonts(fonts_state&) {}

}  // namespace sobrel
