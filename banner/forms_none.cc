// forms_none.cc: the one form of sobrel-utf8's line writer in a build without SSE2 or for
// another processor, the portable one (see forms.h).
#include "banner/forms.h"

namespace sobrel {

bool runs(form f) { return f == none; }

variant form_lines(form, const char*, int, int, long&) { return {}; }

}  // namespace sobrel
