// core_lines.cc: sobrel-utf8's core, its line writer over the shared
// composer and font, as one translation unit.
//
// As in sobrel's core (core_blocks.cc): the scan loop flattens read_ptn,
// the font service, the composer and the line writer into one, which a
// compiler does only for the bodies it sees, so the hot files are
// included here. The definitions are sobrel's: SOBREL_PC98 for the
// PC-9801 font service, SOBREL_SSE2 for the SSE2 form of the turn of the
// block to rows and of the split of a two-byte glyph.
#include "glyph/sjis.cc"
#if SOBREL_PC98
#include "glyph/font_pc98.cc"
#else
#include "glyph/font_compiled.cc"
#endif
#include "banner/compose.cc"
#include "text/split.cc"
#if SOBREL_SSE2
#include "banner/lines_sse2.cc"
#else
#include "banner/lines_none.cc"
#endif
#include "banner/lines.cc"
#include "banner/scan.cc"
