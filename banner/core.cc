// core.cc: a command's core, its block writer over the shared composer
// and font, as one translation unit.
//
// The scan loops of the composer's variants (variants.h) are flattened:
// read_ptn, the font service, the composer and the block writer run
// inside them without a call, and what the scan knows of a character
// serves all of them. That is where the speed of the tool comes from, and
// a compiler can flatten only the bodies it sees, so the hot files are
// included here rather than compiled one by one. CMakeLists.txt builds
// this file once for each command, so that each holds only the writer it
// runs, and chooses by its definitions: SOBREL_LINES for sobrel-utf8's
// line writer instead of sobrel's CR LF blocks, SOBREL_PC98 for the
// PC-9801 font service instead of the compiled font, and SOBREL_SSE2 for
// the writers' SSE2 forms beside their portable ones (on x86-64, or
// through WebAssembly's SIMD). On x86-64 (SOBREL_X86), sobrel-utf8's AVX2
// and AVX-512 forms come in too, each chosen at start-up only on a
// processor that has them (forms_x86.cc).
#include "glyph/sjis.cc"
#if SOBREL_PC98
#include "glyph/font_pc98.cc"
#else
#include "glyph/font_compiled.cc"
#endif
#include "banner/compose.cc"
#include "banner/scan.cc"
#include "text/split.cc"
#if SOBREL_LINES
#if SOBREL_SSE2
#include "banner/lines_sse2.cc"
#else
#include "banner/lines_none.cc"
#endif
#include "banner/forms.cc"
#include "banner/lines.cc"
#if SOBREL_X86
#include "banner/forms_x86.cc"
#include "banner/lines_avx2-inl.h"
#include "banner/lines_avx512-inl.h"
#else
#include "banner/forms_none.cc"
#endif
#else
#if SOBREL_SSE2
#include "banner/blocks_sse2.cc"
#else
#include "banner/blocks_none.cc"
#endif
#include "banner/blocks.cc"
#endif
