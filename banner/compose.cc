// compose.cc: the display strings and the composer that lays glyphs into the block.
#include <cstring>

#include "banner.h"
#include "forms.h"
#include "glyph.h"

namespace sobrel {

char chr[5];
char space[5];
int width;
int con;
alignas(16) unsigned char flip[16];

// The dot texts of every bitmap byte (see forms.h).
char dots[256 * 8 * 4];

namespace {

// print_ptn for dots of n bytes from the dots table. With n known to the
// compiler, every copy is a fixed number of moves and the loops unroll.
template <int n>
constexpr form table = form_of<n, lay<n, 1>, lay<n, 2>>;

// The form of print_ptn for the current display character, set by mkdots.
void (*composer)() = table<1>.print_ptn;

}  // namespace

void (*walker)(const unsigned char*, long);

void mkdots() {
  int n = std::strlen(chr);
  for (int b = 0; b < 256; b++)
    for (int d = 0; d < 8; d++)
      std::memcpy(dots + (b * 8 + d) * n, (b & (0x80 >> d)) ? chr : space, n);
  std::memset(flip, chr[0] ^ ' ', sizeof flip);
  width = cols * 8 * n;
  form tables[] = {table<1>, table<2>, table<3>, table<4>};
  form f = fast_form(n);
  if (f.print_ptn == nullptr) f = tables[n - 1];
  composer = f.print_ptn;
  walker = f.walk;
}

void empty() { con = 0; }

void print_ptn() { composer(); }

}  // namespace sobrel
