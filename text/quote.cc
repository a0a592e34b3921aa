// quote.cc: a file name made fit for a one-line diagnostic.
#include "text/quote.h"

#include <cstdlib>
#include <cstring>

#include "text/split.h"

namespace sobrel {

namespace {

bool control(unsigned char b) { return b < 0x20 || b == 0x7f; }

bool trail(unsigned char b) { return (b >= 0x40 && b <= 0x7e) || (b >= 0x80 && b <= 0xfc); }

// The letter of the C escape of b, or 0: the pairs below are a byte and
// its letter.
char letter(unsigned char b) {
  constexpr char pairs[] = "\aa\bb\tt\nn\vv\ff\rr\"\"\\\\";
  for (int j = 0; pairs[j] != 0; j += 2)
    if (b == static_cast<unsigned char>(pairs[j])) return pairs[j + 1];
  return 0;
}

}  // namespace

const char* quote(const char* name) {
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  std::size_t n = std::strlen(name);
  bool plain = true;
  for (std::size_t i = 0; i < n; i++) plain = plain && !control(p[i]);
  if (plain) return name;

  // Every byte takes at most four (an octal escape), and the quotes and
  // the NUL three more. The last answer is kept until the next call; a
  // name too long for the memory left is shown as a quoted question mark.
  static char* last;
  std::free(last);
  last = static_cast<char*>(std::malloc(4 * n + 3));
  if (last == nullptr) return "\"?\"";
  char* s = last;
  *s++ = '"';
  for (std::size_t i = 0; i < n; i++) {
    unsigned char b = p[i];
    if (islead(b) && i + 1 < n && trail(p[i + 1])) {
      *s++ = name[i];
      *s++ = name[++i];
    } else if (char e = letter(b)) {
      *s++ = '\\';
      *s++ = e;
    } else if (control(b)) {
      *s++ = '\\';
      *s++ = char('0' + (b >> 6));
      *s++ = char('0' + (b >> 3 & 7));
      *s++ = char('0' + (b & 7));
    } else {
      *s++ = name[i];
    }
  }
  *s++ = '"';
  *s = '\0';
  return last;
}

}  // namespace sobrel
