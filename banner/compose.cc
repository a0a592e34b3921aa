// compose.cc: the display strings, the pending block and the composer's
// entry points, the same for both commands.
#include "banner/banner.h"
#include "banner/variants.h"
#include "output/out.h"

namespace sobrel {

char chr[5];
char space[5];
char* hi = state_of<out_state>->obuf;
int width;
int con;
int block_cols = cols;
long block_room;
bool too_wide, too_long;
variant current;

void empty() {
  con = 0;
  hi = ready(0, block_room);
}

void print_ptn() { current.print_ptn(); }

}  // namespace sobrel
