// kinsoku.h: where a block of Japanese text may break at the width, by
// the basic rules of JIS X 4051 for the characters at the ends of a line.
#ifndef SOBREL_BANNER_KINSOKU_H
#define SOBREL_BANNER_KINSOKU_H

namespace sobrel {

// The classes of a character, bits of its entry in kclass.
inline constexpr unsigned char may_not_start = 1;  // closing brackets, 、。, small kana, ー…
inline constexpr unsigned char may_not_end = 2;    // opening brackets and quotes
inline constexpr unsigned char letter = 4;         // a Latin letter or a digit, part of a word
inline constexpr unsigned char blank = 8;          // a space, which a break at the width drops

// The class of every code page 932 code: a single byte b at kclass[b], a
// pair at kclass[lead * 256 + trail]. Made by mkkinsoku.
extern unsigned char kclass[0x10000];

// Fills kclass from the rules, which name characters in Unicode:
// code_of gives the code page 932 code that draws each (cp932_of).
void mkkinsoku(unsigned (*code_of)(char32_t cp));

// The classes of a character that code page 932 lacks, which only the
// fonts of the system draw, by the same rules: the small katakana of JIS
// X 0213, ‼ or 〘 among them, and the accented Latin letters.
unsigned char kinsoku_of(char32_t cp);

// Whether a block may break between glyphs of the classes a and b.
inline bool breaks(unsigned char a, unsigned char b) {
  return !(b & may_not_start) && !(a & may_not_end) && !((a & letter) && (b & letter));
}

// Where a block that holds the glyphs 0 to m - 1, of the classes cls and
// the widths wide (in columns, or in dots for the fonts of the system),
// breaks when glyph m does not fit beside them: the number of glyphs it
// keeps, 1 to m. The glyphs after it go on to the next block with glyph
// m, so together they must fit in room. The break is the last place
// where the glyph after it may start a line, the one before it may end
// one, and no word is split; where there is none, the block keeps all m
// glyphs.
template <class W>
int keep(const unsigned char* cls, const W* wide, int m, int room) {
  int after = wide[m];  // what goes on to the next block
  for (int i = m; i >= 1 && after <= room; i--) {
    if (breaks(cls[i - 1], cls[i])) return i;
    after += wide[i - 1];
  }
  return m;
}

}  // namespace sobrel

#endif
