// chr.cc: the display character from the command line.
#include "sobrel/chr.h"

#include <cstring>

#include "banner/banner.h"

namespace sobrel {

bool setchr(const char* arg) {
  std::size_t n = std::strlen(arg);
  if (n > 4) return false;
  std::strcpy(chr, n == 0 ? "\xdb" : arg);  // ﾛ in code page 932
  n = std::strlen(chr);
  std::memset(space, ' ', n);
  space[n] = '\0';
  mkdots();
  return true;
}

}  // namespace sobrel
