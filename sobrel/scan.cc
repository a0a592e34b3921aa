// scan.cc: the display argument and the split of DOS text into characters.
#include "scan.h"

#include <cstring>

#include "banner.h"
#include "glyph.h"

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

void walk(const unsigned char* p, long n) {
  for (long i = 0; i < n; i++) {
    unsigned char ch = p[i];
    if (lead != 0) {
      // The byte after a lead byte is its second byte, whatever it is:
      // an LF or a NUL included.
      draw(lead, ch);
      lead = 0;
    } else if ((ch >= 0x81 && ch <= 0x9f) || (ch >= 0xe0 && ch <= 0xfc)) {
      lead = ch;
    } else if (ch != '\n') {
      draw(0, ch);  // line ends are not drawn; every other byte is
    }
  }
}

long dostext(unsigned char* p, long n, bool& ended) {
  if (void* z = std::memchr(p, 0x1a, n)) {
    n = static_cast<unsigned char*>(z) - p;
    ended = true;
  }
  long m = 0;
  for (long i = 0; i < n; i++)
    if (p[i] != '\r') p[m++] = p[i];
  return m;
}

void finish() {
  if (lead != 0) {
    draw(lead, 0);
    lead = 0;
  }
  if (con > 0) print();
}

}  // namespace sobrel
