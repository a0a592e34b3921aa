// compose.cc: the display strings, the pending block and the composer's
// entry points, the same for both commands.
#include <cstring>

#include "banner/banner.h"
#include "banner/variants.h"
#include "output/out.h"
#include "text/split.h"

namespace sobrel {

char chr[5];
char space[5];
#if SOBREL_ENGINES
char* hi;  // in each engine's own buffer, put in place with the rest (put_compose)
#else
char* hi = state_of<out_state>->obuf;
#endif
int width;
int con;
int block_cols = cols;
long block_room;
bool too_wide, too_long;
variant current;
block_form draw_block;

void empty() {
  con = 0;
  hi = ready(0, block_room);
}

void take_compose(compose_state& s) {
  std::memcpy(s.chr, chr, sizeof chr);
  std::memcpy(s.space, space, sizeof space);
  s.hi = hi;
  s.width = width;
  s.con = con;
  s.block_cols = block_cols;
  s.block_room = block_room;
  s.too_wide = too_wide;
  s.too_long = too_long;
  s.current = current;
  s.draw_block = draw_block;
  s.lead = lead;
}

void put_compose(const compose_state& s) {
  std::memcpy(chr, s.chr, sizeof chr);
  std::memcpy(space, s.space, sizeof space);
  hi = s.hi != nullptr ? s.hi : state_of<out_state>->obuf;
  width = s.width;
  con = s.con;
  block_cols = s.block_cols;
  block_room = s.block_room;
  too_wide = s.too_wide;
  too_long = s.too_long;
  current = s.current;
  draw_block = s.draw_block;
  lead = s.lead;
}

void print_ptn() { current.print_ptn(); }

}  // namespace sobrel
