// split.h: the split of DOS text into characters, shared by walk and by the
// scan loops that the composer specialises on its forms.
#ifndef SOBREL_SPLIT_H
#define SOBREL_SPLIT_H

#include "scan.h"

namespace sobrel {
namespace {

// Hands every character of n bytes of DOS text to draw(c0, c1): a lead
// byte and the byte after it, or 0 and a single byte. A lead byte at the
// end of p waits in lead and pairs with the first byte of the next call.
template <class Draw>
[[gnu::always_inline]] inline void split(const unsigned char* p, long n, Draw draw) {
  long i = 0;
  if (lead != 0 && n > 0) {
    // The byte after a lead byte is its second byte, whatever it is: an
    // LF or a NUL included.
    draw(lead, p[i++]);
    lead = 0;
  }
  for (; i < n; i++) {
    unsigned char ch = p[i];
    if (islead(ch)) {
      if (i + 1 == n) {
        lead = ch;  // its second byte comes with the next call
        break;
      }
      draw(ch, p[++i]);
    } else if (ch != '\n') {
      draw(0, ch);  // line ends are not drawn; every other byte is
    }
  }
}

}  // namespace
}  // namespace sobrel

#endif
