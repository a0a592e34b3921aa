// dostext.h: DOS text from raw bytes, shared by the forms that read files in binary.
#ifndef SOBREL_DOSTEXT_H
#define SOBREL_DOSTEXT_H

#include <cstring>

namespace sobrel {

// Drops the CRs of p[0..n) in place and cuts it at the first Ctrl-Z,
// setting ended when it meets one. Returns the bytes left.
inline long dostext(unsigned char* p, long n, bool& ended) {
  if (void* z = std::memchr(p, 0x1a, n)) {
    n = static_cast<unsigned char*>(z) - p;
    ended = true;
  }
  long m = 0;
  for (long i = 0; i < n; i++)
    if (p[i] != '\r') p[m++] = p[i];
  return m;
}

}  // namespace sobrel

#endif
