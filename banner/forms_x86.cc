// forms_x86.cc: where sobrel-utf8 chooses its line writer on x86-64: the forms this processor
// runs, asked of cpuid once, and the variant of each (see forms.h).
//
// The program is built for every x86-64, whose baseline is SSE2. The AVX2
// and AVX-512 forms (lines_avx2-inl.h, lines_avx512-inl.h) are compiled in the
// same unit with their instruction sets named on their functions alone, and
// form_lines reaches them only for a form that runs() has found on this
// processor, so that no instruction of theirs runs on one without it.
// SOBREL_CPU (forms.cc) forces a form for the tests and the benchmark.
#include "banner/forms.h"

namespace sobrel {

bool runs(form f) {
  __builtin_cpu_init();
  switch (f) {
    case sse2:
      return true;
    case avx2:
      return __builtin_cpu_supports("avx2");
    case avx512:
      // AVX512F and BW for the vectors and their byte masks, VBMI for
      // the byte permutes of the turn, VBMI2 for the expand, BMI2 for
      // the deposit of the dots. The check of AVX-512 also asks the
      // operating system to keep the vector state.
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    default:
      return false;
  }
}

variant form_lines(form f, const char* text, int set, int clear, long& past) {
  switch (f) {
    case avx512:
      return avx512_lines(text, set, clear, past);
    case avx2:
      return avx2_lines(set, clear, past);
    default:
      return {};
  }
}

}  // namespace sobrel
