// avx2_none.cc: a build of the SSE2 forms without the AVX2 ones.
#include "forms.h"

namespace sobrel {

form avx2_form(int) { return nullptr; }

}  // namespace sobrel
