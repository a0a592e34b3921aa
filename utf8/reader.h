// reader.h: UTF-8 text converted piece by piece to the code page 932
// bytes that the core draws.
#ifndef SOBREL_UTF8_READER_H
#define SOBREL_UTF8_READER_H

#include "base/state.h"

namespace sobrel {

// Why a conversion stopped, with in_line and in_offset at the character
// that stopped it.
enum class stop { none, invalid, cut };

// What the reader keeps of a text from one piece to the next (see
// base/state.h).
struct reader_state {
  // Where the reader stands in the text: the line (1 and the LFs before
  // it) and the byte offset of the next byte it takes.
  long long in_line, in_offset;

  // Why a conversion stopped, if it did.
  stop stopped;

  // The bytes of a character cut by the end of the last piece, at most 3.
  unsigned char held[4];
  int nheld;
  bool begun;  // the first character of the text has been seen
  void (*report)(char32_t cp);
  bool (*own)(char32_t cp);
  bool own_every;
};

// Starts a text: line 1, offset 0, a byte-order mark still to be dropped.
// Each character that code page 932 lacks is reported to lacking, with
// in_line and in_offset at it.
void start_text(void (*lacking)(char32_t cp));

// The characters that the driver draws itself, by own_chars, instead of
// their code page 932 bytes: each one's place in the bytes that the last
// call of convert wrote (where its bytes would have gone), its code point
// and its place in the text, in the order of the text. Its place is the
// line and byte offset of its first byte, as in_line and in_offset give
// them, counted from owned_line and owned_offset, where the reader stood
// when the call began: the driver reports a character after the piece is
// converted, when the reader stands at its end. Room for a piece of 64
// KiB of text; past that a character is converted as usual. Each field
// is an int, as a piece of less than 2 GiB keeps them (the input's are
// of 64 KiB), so that an entry is 16 bytes, a page for 256 characters.
// Not a text's state: each call of convert writes them afresh, for its
// caller to read then.
struct owned_char {
  int at;
  char32_t cp;
  int line, offset;
};
inline constexpr long owned_max = (1L << 16) + 8;
extern owned_char owned[owned_max];
extern long nowned;
extern long long owned_line, owned_offset;

// Which characters convert leaves to the driver: with every, each
// character of the text, a line end included (not a dropped CR or
// byte-order mark); else each that code page 932 lacks and for which
// has(cp) is true, which is then not reported. nullptr: none, the default.
void own_chars(bool (*has)(char32_t cp), bool every);

// Converts the n bytes at p, the next piece of the text, to code page 932
// at to, and returns the bytes written there. The bytes of a character
// that the piece ends in the middle of are kept and converted with the
// next piece; to has room for n + 3 bytes. A byte-order mark at the start
// of the text and every CR are dropped, and an LF stays an LF. A character
// that code page 932 lacks, or of its user-defined area, which has no
// glyph, becomes the geta mark 〓 and is reported to lacking. Bytes
// that are not UTF-8 stop the conversion: what comes before them is
// converted, stopped is set, and every later call converts nothing. The
// last call, with last true (n may be 0), stops at a character cut short.
long convert(const unsigned char* p, long n, unsigned char* to, bool last);

}  // namespace sobrel

#endif
