// dostext.h: DOS text from raw bytes: CRs dropped, a Ctrl-Z ending it.
#ifndef SOBREL_TEXT_DOSTEXT_H
#define SOBREL_TEXT_DOSTEXT_H

#include <cstring>

namespace sobrel {

// Drops the CRs of p[0..n) in place and cuts it at the first Ctrl-Z,
// setting ended when it meets one. Returns the bytes left. The text
// between two CRs moves down in one piece; memchr finds the CRs.
inline long dostext(unsigned char* p, long n, bool& ended) {
  if (void* z = std::memchr(p, 0x1a, n)) {
    n = static_cast<unsigned char*>(z) - p;
    ended = true;
  }
  unsigned char* end = p + n;
  auto* to = static_cast<unsigned char*>(std::memchr(p, '\r', n));
  if (to == nullptr) return n;
  for (unsigned char* from = to + 1; from < end;) {
    auto* cr = static_cast<unsigned char*>(std::memchr(from, '\r', end - from));
    if (cr == nullptr) cr = end;
    std::memmove(to, from, cr - from);
    to += cr - from;
    from = cr + 1;
  }
  return to - p;
}

}  // namespace sobrel

#endif
