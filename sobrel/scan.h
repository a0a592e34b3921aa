// scan.h: the display argument and the split of DOS text into characters.
#ifndef SOBREL_SCAN_H
#define SOBREL_SCAN_H

namespace sobrel {

// A lead byte whose second byte has not been read yet, or 0.
extern unsigned char lead;

// Whether ch is a Shift_JIS lead byte, the first of a two-byte character.
inline bool islead(unsigned char ch) {
  return (ch >= 0x81 && ch <= 0x9f) || (ch >= 0xe0 && ch <= 0xfc);
}

// Sets chr and space from the display argument (empty: the default 0xDB);
// false when it is longer than 4 bytes.
bool setchr(const char* arg);

// Hands every character of n bytes of DOS text to read_ptn and print_ptn.
// A lead byte at the end of p pairs with the first byte of the next call.
void walk(const unsigned char* p, long n);

// End of input: a lead byte left without a second byte is drawn with a
// second byte of 0, and a partial block is written.
void finish();

}  // namespace sobrel

#endif
