// core.cc: the core that the commands share, as one translation unit.
//
// The scan loops of the composer's variants (variants.h) are flattened:
// read_ptn, the font service and the composer run inside them without a
// call, and what the scan knows of a character serves all three. That is
// where the speed of the tool comes from, and a compiler can flatten only
// the bodies it sees, so the hot files are included here rather than
// compiled one by one. CMakeLists.txt builds the core from this file
// alone and chooses the font form and the composer's variants by two
// definitions: SOBREL_PC98 for the PC-9801 font service instead of the
// compiled font, SOBREL_SSE2 for the SSE2 variant beside the dots table.
#include "glyph/sjis.cc"
#if SOBREL_PC98
#include "glyph/font_pc98.cc"
#else
#include "glyph/font_compiled.cc"
#endif
#include "banner/compose.cc"
#include "text/split.cc"
#if SOBREL_SSE2
#include "banner/fast_sse2.cc"
#else
#include "banner/fast_none.cc"
#endif
#include "banner/lines.cc"
#include "banner/scan.cc"
#include "banner/write.cc"
#include "out/buffer.cc"
