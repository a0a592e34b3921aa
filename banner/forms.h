// forms.h: the forms of sobrel-utf8's line writer, one for each instruction set it is written
// for, and the choice of one at start-up.
//
// The build is for the baseline of its processor (SSE2 on x86-64), so that
// one program runs on every machine of that kind; the faster forms are
// compiled beside it with their instruction sets named on the functions
// that use them, and are chosen only after the processor has said it has
// them (forms_x86.cc). SOBREL_CPU, read once, names the form to use
// instead, so that the tests and the benchmark can run each one.
#ifndef SOBREL_BANNER_FORMS_H
#define SOBREL_BANNER_FORMS_H

#include "banner/variants.h"

namespace sobrel {

// none: the portable form (lines_none.cc), the only one of a build for
// another processor or without SSE2. sse2: the form of every x86-64
// (lines_sse2.cc). avx2: its entries of up to 32 bytes stored whole
// (lines_avx2-inl.h). avx512: every row in chunks of up to 64 bytes, the
// display text laid among the spaces by an expand (lines_avx512-inl.h). The
// dense forms' rows of cells have an AVX-512 writer of their own and one
// for the other forms of x86-64, chosen by the same form (dense_x86.cc);
// none writes them as the portable one.
enum form { none, sse2, avx2, avx512, nforms };

// The name of f, as SOBREL_CPU takes it. Only the tests call it, to name
// the form a skipped case needs.
const char* form_name(form f);

// Whether this build holds f and the processor can run it (forms_*.cc).
bool runs(form f);

// The form in force: the one SOBREL_CPU names, read at the first call,
// or the best that runs when it is unset. A form that does not run here,
// or a name that is none of them, is reported on standard error once and
// the best form is used.
form lines_form();

// Puts f in force for the next mklines, in place of SOBREL_CPU's. Only the
// tests call it, to run every form that runs in one program; the commands
// take SOBREL_CPU's or the best. f must run.
void set_lines_form(form f);

// The variant of f for dots of the display text of mklines, set bytes
// for a set dot and clear spaces for a clear one, with past raised to the
// bytes its last store may reach beyond a block; or a variant with no
// functions where f writes as the form of lines.cc does (forms_*.cc).
variant form_lines(form f, const char* text, int set, int clear, long& past);

// The variants of the AVX2 and AVX-512 forms for the same, or one with no
// functions where the form has none of its own for that display text
// (lines_avx2-inl.h, lines_avx512-inl.h); form_lines calls them.
variant avx2_lines(int set, int clear, long& past);
variant avx512_lines(const char* text, int set, int clear, long& past);

}  // namespace sobrel

#endif
