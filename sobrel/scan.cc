// scan.cc: the display argument and the split of DOS text into characters.
#include "scan.h"

#include <cstring>

#include "banner.h"
#include "glyph.h"
#include "split.h"

namespace sobrel {

unsigned char lead;

namespace {

void draw(unsigned char c0, unsigned char c1) {
  code[0] = c0;
  code[1] = c1;
  read_ptn();
  print_ptn();
}

}  // namespace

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

// The composer's scan loop for the current form, once mkdots has set it: read_ptn
// and print_ptn then inline into it.
void walk(const unsigned char* p, long n) {
  if (walker)
    walker(p, n);
  else
    split(p, n, draw);
}

void finish() {
  if (lead != 0) {
    draw(lead, 0);
    lead = 0;
  }
  if (con > 0) print();
}

}  // namespace sobrel
