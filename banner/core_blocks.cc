// core_blocks.cc: sobrel's core, its CR LF block writers over the shared
// composer and font, as one translation unit.
//
// The scan loops of the composer's variants (variants.h) are flattened:
// read_ptn, the font service and the composer run inside them without a
// call, and what the scan knows of a character serves all three. That is
// where the speed of the tool comes from, and a compiler can flatten only
// the bodies it sees, so the hot files are included here rather than
// compiled one by one. sobrel-utf8's core (core_lines.cc) is the same over
// its line writer instead, so that each command holds only the writer it
// runs. CMakeLists.txt chooses the font form and the composer's variants
// by two definitions: SOBREL_PC98 for the PC-9801 font service instead of
// the compiled font, SOBREL_SSE2 for the SSE2 variant beside the dots table.
#include "glyph/sjis.cc"
#if SOBREL_PC98
#include "glyph/font_pc98.cc"
#else
#include "glyph/font_compiled.cc"
#endif
#include "banner/compose.cc"
#include "text/split.cc"
#if SOBREL_SSE2
#include "banner/blocks_sse2.cc"
#else
#include "banner/blocks_none.cc"
#endif
#include "banner/blocks.cc"
#include "banner/scan.cc"
