// fast_none.cc: no faster variant of print_ptn than the dots table (a
// processor other than x86-64, the DOS form, or a build without them).
#include "banner/variants.h"

namespace sobrel {

variant fast_variant(int) { return {}; }

}  // namespace sobrel
