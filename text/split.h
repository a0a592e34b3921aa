// split.h: the split of Shift_JIS text into characters, with a lead byte
// that waits for the next piece.
#ifndef SOBREL_TEXT_SPLIT_H
#define SOBREL_TEXT_SPLIT_H

namespace sobrel {

// A lead byte whose second byte has not been read yet, or 0.
extern unsigned char lead;

// Whether ch is a Shift_JIS lead byte, the first of a two-byte character.
inline bool islead(unsigned char ch) {
  return (ch >= 0x81 && ch <= 0x9f) || (ch >= 0xe0 && ch <= 0xfc);
}

// Hands every character of n bytes of DOS text to draw(c0, c1): a lead
// byte and the byte after it, or 0 and a single byte. A lead byte at the
// end of p waits in lead and pairs with the first byte of the next call.
// A line end is not drawn: it calls line(), which is nothing unless a
// layout keeps the line breaks of the text.
template <class Draw, class Line>
[[gnu::always_inline]] inline void split(const unsigned char* p, long n, Draw draw, Line line) {
  long i = 0;
  if (lead != 0 && n > 0) {
    // The byte after a lead byte is its second byte, whatever it is: an
    // LF or a NUL included.
    draw(lead, p[i++]);
    lead = 0;
  }
  for (; i < n; i++) {
    unsigned char ch = p[i];
    if (islead(ch)) {
      if (i + 1 == n) {
        lead = ch;  // its second byte comes with the next call
        break;
      }
      draw(ch, p[++i]);
    } else if (ch != '\n') {
      draw(0, ch);  // every byte but a line end is drawn
    } else {
      line();
    }
  }
}

template <class Draw>
[[gnu::always_inline]] inline void split(const unsigned char* p, long n, Draw draw) {
  split(p, n, draw, [] {});
}

}  // namespace sobrel

#endif
