// banner.h: the display strings, the pending block and its writers.
#ifndef SOBREL_BANNER_H
#define SOBREL_BANNER_H

namespace sobrel {

inline constexpr int rows = 16, cols = 10;
// A dot is at most 4 bytes, so a row of ten columns is at most 320 bytes.
inline constexpr int row_max = cols * 8 * 4;

// The display character for a set dot (1 to 4 bytes, NUL-terminated) and
// as many spaces for a clear dot.
extern char chr[5];
extern char space[5];

// The pending block: sixteen dot rows, row 0 on top, and the columns used.
// It is built in place in the output buffer, laid out as a full block is
// written: row r starts at hi + r * width, width being the bytes of a row
// of ten columns (80 dots of strlen(chr) bytes). Every row holds 8 * con
// dots. The writers keep hi at the next free place in the buffer with
// room for a block of the widest dots behind it.
extern char* hi;
extern int width;
extern int con;

void mkdots();     // prepare the dot strings and width once chr and space are set
void empty();      // make the block empty
void print_ptn();  // add the glyph in buff to the block
void print();      // write the block as a partial block and empty it
void pr();         // write the block as a full block and empty it

// The scan of a piece of text (see walk) specialised on the form of
// print_ptn for the current display character, set by mkdots for every
// display character. It stays nullptr only where the composer is not
// linked in (the scan's own tests), and walk then calls read_ptn and
// print_ptn itself.
extern void (*walker)(const unsigned char* p, long n);

// Standard output, a DOS text stream: say writes a message with each
// newline as CR LF; flush hands the buffered bytes to out. Both are called
// only while the block is empty (con is 0): say before the first glyph,
// flush once a block has been written or at the end of the run. After a
// failed write, werr holds its errno and everything later is dropped.
void say(const char* s);
void flush();
extern int werr;

// The output device: writes n bytes, false (errno set) on failure.
bool out(const char* p, long n);

}  // namespace sobrel

#endif
