// tables.h: the code page 932 code, the column width, the visibility and the assignment of a
// Unicode code point.
#ifndef SOBREL_UTF8_TABLES_H
#define SOBREL_UTF8_TABLES_H

namespace sobrel {

// What cp932_of gives for a code point that code page 932 lacks, or that
// lies in its user-defined area (U+E000-U+E757), which has no glyph. No
// code is this value: no trail byte is 0xff.
inline constexpr unsigned cp932_none = 0xffff;

// What cp932_of gives for a code point that glibc's iconv takes into code
// page 932 as no bytes at all (the language tags U+E0000-U+E007F), so that
// the old iconv pipeline drew nothing for it. No code is this value either.
inline constexpr unsigned cp932_dropped = 0xfffe;

// The generated table (cp932.inc, defined in tables.cc): the page of each
// 256 code points, and the codes of each page.
extern const unsigned char cp932_index[0x1100];
extern const unsigned short cp932_pages[][256];

// The code page 932 code that draws cp: lead * 256 + trail for two bytes,
// the byte itself for one (U+0000 is the code 0), or one of the two values
// above. Where two codes decode to the same character the code is the one
// outside the IBM extensions (lead bytes 0xfa-0xfc). Any char32_t is taken;
// one above U+10FFFF gives cp932_none. It runs for every character of the
// text, so its body is here, where the reader's loop takes it in.
inline unsigned cp932_of(char32_t cp) {
  // Clamped rather than tested, so that the lookup has no branch: U+10FFFF
  // is a noncharacter and has no code, like everything above it.
  char32_t c = cp < 0x10ffff ? cp : 0x10ffff;
  return cp932_pages[cp932_index[c >> 8]][c & 0xff];
}

// The columns that cp takes on a terminal: 2 for the East Asian Width wide
// and full-width characters, 1 for every other code point.
int columns(char32_t cp);

// Whether cp is of East Asian Width A, ambiguous: one column in most
// terminals, two in those set to draw them wide, as many Japanese setups
// are (block elements such as U+2588 and U+2580 among them).
bool ambiguous(char32_t cp);

// Whether cp takes no column of its own or is a format character: of the
// general category Mn or Me (a mark set on the character before), Cf (a
// format character: the zero-width space, the soft hyphen, the bidi
// controls) or Zl or Zp (the line and paragraph separators), by the
// Unicode data. A display text that holds one would not line up, or
// could turn the rows around.
bool invisible(char32_t cp);

// Whether cp is no character: unassigned (of the general category Cn, by
// the Unicode data: the noncharacters, U+FDD0-U+FDEF and the last two code
// points of every plane, among them) or a surrogate (Cs). A font may still
// have a glyph there, a box or a placeholder of its own, which is not the
// character.
bool unassigned(char32_t cp);

}  // namespace sobrel

#endif
