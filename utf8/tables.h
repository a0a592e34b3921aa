// tables.h: the code page 932 code, the column width and the visibility of a Unicode code point.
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

// The code page 932 code that draws cp: lead * 256 + trail for two bytes,
// the byte itself for one (U+0000 is the code 0), or one of the two values
// above. Where two codes decode to the same character the code is the one
// outside the IBM extensions (lead bytes 0xfa-0xfc). Any char32_t is taken;
// one above U+10FFFF gives cp932_none.
unsigned cp932_of(char32_t cp);

// The columns that cp takes on a terminal: 2 for the East Asian Width wide
// and full-width characters, 1 for every other code point.
int columns(char32_t cp);

// Whether cp takes no column of its own or is a format character: of the
// general category Mn or Me (a mark set on the character before), Cf (a
// format character: the zero-width space, the soft hyphen, the bidi
// controls) or Zl or Zp (the line and paragraph separators), by the
// Unicode data. A display text that holds one would not line up, or
// could turn the rows around.
bool invisible(char32_t cp);

}  // namespace sobrel

#endif
