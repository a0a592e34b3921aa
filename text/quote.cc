// quote.cc: a file name made fit for a one-line diagnostic.
#include "text/quote.h"

#include <cstdlib>
#include <cstring>

#include "utf8/codec.h"

namespace sobrel {

namespace {

// Whether cp is shown as an escape: a control moves the cursor or changes
// the terminal, and a bidi control reorders what follows it on the line.
bool hidden(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7f && cp < 0xa0) || cp == 0x61c || cp == 0x200e || cp == 0x200f ||
         (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}

// The bytes of the character at p, n bytes being left, when it is shown
// as it is; 0 when its first byte is escaped, as every byte that does not
// begin a valid character is, and negative when all -len of its bytes are.
int shown(const unsigned char* p, std::size_t n) {
  utf8_char u = decode_utf8(p, n);
  if (u.len <= 0) return 0;
  return hidden(u.cp) ? -u.len : u.len;
}

// The letter of the escape of b in $'...', or 0: the pairs below are a
// byte and its letter.
char letter(unsigned char b) {
  constexpr char pairs[] = "\aa\bb\tt\nn\vv\ff\rr";
  for (int j = 0; pairs[j] != 0; j += 2)
    if (b == static_cast<unsigned char>(pairs[j])) return pairs[j + 1];
  return 0;
}

}  // namespace

const char* quote(const char* name) {
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  std::size_t n = std::strlen(name);
  if (n == 0) return "''";
  bool plain = true;
  for (std::size_t i = 0; i < n && plain;) {
    int k = shown(p + i, n - i);
    plain = k > 0;
    i += k;
  }
  if (plain) return name;

  // A byte takes at most seven: an octal escape, and the quote that ends
  // a shown part and the $' that begins the escapes. The end takes two
  // more and the NUL one. The last answer is kept until the next call; a
  // name too long for the memory left is shown as a quoted question mark.
  static char* last;
  std::free(last);
  last = static_cast<char*>(std::malloc(7 * n + 3));
  if (last == nullptr) return "'?'";
  char* s = last;
  enum { none, quoted, escaped } in = none;  // what the text so far has open
  for (std::size_t i = 0; i < n;) {
    int k = shown(p + i, n - i);
    if (k > 0 && p[i] != '\'') {
      if (in == escaped) *s++ = '\'';
      if (in != quoted) *s++ = '\'';
      in = quoted;
      for (int j = 0; j < k; j++) *s++ = name[i++];
    } else if (k > 0) {
      // A single quote stands between the quoted parts, escaped.
      if (in != none) *s++ = '\'';
      *s++ = '\\';
      *s++ = '\'';
      in = none;
      i++;
    } else {
      if (in == quoted) *s++ = '\'';
      if (in != escaped) {
        *s++ = '$';
        *s++ = '\'';
      }
      in = escaped;
      for (int j = 0; j < (k < 0 ? -k : 1); j++) {
        unsigned char b = p[i++];
        *s++ = '\\';
        if (char e = letter(b)) {
          *s++ = e;
        } else {
          *s++ = char('0' + (b >> 6));
          *s++ = char('0' + (b >> 3 & 7));
          *s++ = char('0' + (b & 7));
        }
      }
    }
  }
  if (in != none) *s++ = '\'';
  *s = '\0';
  return last;
}

}  // namespace sobrel
