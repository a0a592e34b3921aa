// scan.cc: the scan loop over the composer, and the end of the input.
#include "banner/banner.h"
#include "banner/variants.h"
#include "glyph/glyph.h"
#include "text/split.h"

namespace sobrel {

void walk(const unsigned char* p, long n) { current.walk(p, n); }

void finish() {
  if (lead != 0) {
    code[0] = lead;
    code[1] = 0;
    lead = 0;
    read_ptn();
    print_ptn();
  }
  if (con > 0) current.partial();
}

}  // namespace sobrel
