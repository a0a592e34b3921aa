// blocks_none.cc: no faster variant of sobrel's print_ptn than the dots table (a processor
// other than x86-64, the DOS form, or a build without SSE2).
#include "banner/blocks.h"

namespace sobrel {

variant fast_variant(int) { return {}; }

}  // namespace sobrel
