// codec.h: strict decoding of one UTF-8 character, for a reader that takes its input in
// pieces, and the encoding of one.
#ifndef SOBREL_UTF8_CODEC_H
#define SOBREL_UTF8_CODEC_H

#include <cstddef>

namespace sobrel {

// A decoded character: its code point and its length in bytes, or in len
// one of the two values below (and cp 0).
struct utf8_char {
  char32_t cp;
  int len;
};

// The bytes are the start of a character that needs more of them: a
// reader keeps them for its next read, and at the end of the input they
// are a character cut short.
inline constexpr int utf8_incomplete = 0;

// The bytes are not UTF-8: a stray continuation byte, a byte that no
// character starts with (0xc0, 0xc1, 0xf5-0xff), a lead byte whose next
// bytes are not its continuation, an overlong form, a surrogate
// (U+D800-U+DFFF) or a code point above U+10FFFF. These are the sequences
// that glibc's iconv refuses as UTF-8.
inline constexpr int utf8_invalid = -1;

// Decodes the character at the start of p[0..n). Only as many bytes as the
// character has are read; n may be 0. Each continuation byte is checked as
// it comes, against the range that the bytes before it allow, so that a
// prefix that cannot be completed is invalid at once and not incomplete.
inline utf8_char decode_utf8(const unsigned char *p, std::size_t n) {
  if (n == 0) return {0, utf8_incomplete};
  unsigned b = p[0];
  if (b < 0x80) return {b, 1};
  // The range of the second byte is narrowed after the leads whose
  // shortest form or largest value it decides: 0xe0 (overlong below
  // U+0800), 0xed (surrogates), 0xf0 (overlong below U+10000) and 0xf4
  // (above U+10FFFF).
  unsigned lo = 0x80, top = 0xbf;
  int len;
  char32_t cp;
  if (b < 0xc2) {
    return {0, utf8_invalid};
  } else if (b < 0xe0) {
    len = 2;
    cp = b & 0x1f;
  } else if (b < 0xf0) {
    len = 3;
    cp = b & 0x0f;
    if (b == 0xe0) lo = 0xa0;
    if (b == 0xed) top = 0x9f;
  } else if (b < 0xf5) {
    len = 4;
    cp = b & 0x07;
    if (b == 0xf0) lo = 0x90;
    if (b == 0xf4) top = 0x8f;
  } else {
    return {0, utf8_invalid};
  }
  for (int i = 1; i < len; i++) {
    if (std::size_t(i) == n) return {0, utf8_incomplete};
    unsigned c = p[i];
    if (c < lo || c > top) return {0, utf8_invalid};
    lo = 0x80;
    top = 0xbf;
    cp = cp << 6 | (c & 0x3f);
  }
  return {cp, len};
}

// Writes the UTF-8 form of cp (at most U+10FFFF) to s, and returns its
// length, 1 to 4 bytes.
inline int encode_utf8(char32_t cp, unsigned char *s) {
  int n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  // The lead byte holds the length in its high bits, each continuation
  // byte 10 and six bits, the last six bits of cp last.
  constexpr unsigned char lead[] = {0, 0, 0xc0, 0xe0, 0xf0};
  for (int i = n - 1; i > 0; i--, cp >>= 6) s[i] = static_cast<unsigned char>(0x80 | (cp & 0x3f));
  s[0] = static_cast<unsigned char>(lead[n] | cp);
  return n;
}

}  // namespace sobrel

#endif
