// fast_none.cc: no faster form of print_ptn than the dots table (a
// processor other than x86-64, the DOS form, or a build without them).
#include "forms.h"

namespace sobrel {

form fast_form(int) { return {}; }

}  // namespace sobrel
