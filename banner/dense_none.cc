// dense_none.cc: the one writer of rows of dense cells in a build for another processor or
// without SSE2, the portable one of dense.cc (see dense.h).
#include "banner/dense.h"

namespace sobrel {

cells_writer form_cells(form, pixels, const char*) { return nullptr; }

}  // namespace sobrel
