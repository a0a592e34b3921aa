// out_web.cc: standard output and standard error in a browser, appended to buffers that the page
// reads.
#include "output/out_web.h"

#include <cstdlib>
#include <cstring>

#include "output/out.h"

namespace sobrel {

web_stream web_out, web_err;

namespace {

// Appends what fits of n bytes at s within the stream's bound, growing its
// buffer by doubling so that a large banner is copied few times. A buffer
// that cannot grow keeps what it has: the page still shows the count.
void append(web_stream& w, const char* s, long n) {
  w.total += n;
  long k = n < w.keep - w.len ? n : w.keep - w.len;
  if (k <= 0) return;
  if (w.len + k > w.size) {
    long size = w.size > 0 ? w.size : 1L << 16;
    while (size < w.len + k) size = size < w.keep / 2 ? 2 * size : w.keep;
    char* p = static_cast<char*>(std::realloc(w.p, static_cast<std::size_t>(size)));
    if (p == nullptr) {
      w.keep = w.len;
      return;
    }
    w.p = p;
    w.size = size;
  }
  std::memcpy(w.p + w.len, s, static_cast<std::size_t>(k));
  w.len += k;
}

// Enough for every message of a run and the usage and help beside them.
constexpr long err_keep = 1L << 16;

}  // namespace

void web_streams(long keep) {
  web_out.len = web_err.len = 0;
  web_out.total = web_err.total = 0;
  web_out.keep = keep > 0 ? keep : 0;
  web_err.keep = err_keep;
}

// Never fails: what passes the bound is counted, not refused, so that the
// run goes on to its end and says what the command says about the whole
// text.
bool out(const char* p, long n) {
  append(web_out, p, n);
  return true;
}

// The page decodes the bytes as UTF-8 itself.
void utf8_output() {}

void message(const char* s) { append(web_err, s, static_cast<long>(std::strlen(s))); }

}  // namespace sobrel
