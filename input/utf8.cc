// utf8.cc: the input read as UTF-8 text and handed on in code page 932.
#include "input/utf8.h"

#include <cerrno>

#include "input/input.h"
#include "output/out.h"
#include "utf8/reader.h"

namespace sobrel {

namespace {

// Room for many lines at once; the input is never held whole. A piece
// converts to at most its own bytes and the 3 of a character held back.
unsigned char inbuf[1L << 16];
unsigned char cbuf[(1L << 16) + 4];

}  // namespace

int read_utf8(void (*draw)(const unsigned char* p, long n)) {
  for (;;) {
    long n = read_input(inbuf, sizeof inbuf);
    if (n < 0) return errno ? errno : EIO;
    draw(cbuf, convert(inbuf, n, cbuf, n == 0));
    if (n == 0 || state_of<reader_state>->stopped != stop::none || state_of<out_state>->werr != 0)
      return 0;
  }
}

// In pieces of the input's own size, so that no buffer grows with the
// text; the last piece is the last of the text.
void read_utf8_text(const unsigned char* p, long n, void (*draw)(const unsigned char* p, long n),
                    bool last) {
  for (;;) {
    long k = n < static_cast<long>(sizeof inbuf) ? n : static_cast<long>(sizeof inbuf);
    draw(cbuf, convert(p, k, cbuf, last && k == n));
    p += k;
    n -= k;
    if (n == 0 || state_of<reader_state>->stopped != stop::none || state_of<out_state>->werr != 0)
      return;
  }
}

}  // namespace sobrel
