// out.h: standard output through one buffer, and the device under it.
#ifndef SOBREL_OUTPUT_OUT_H
#define SOBREL_OUTPUT_OUT_H

#include "base/state.h"

namespace sobrel {

// The buffer: obuf[0..olen) is ready to go out, and whoever writes builds
// its next bytes in place behind them. Large enough to take many blocks
// between writes, so that the device sees few, large writes, and small
// enough to stay in the processor's cache while blocks are built in it.
// After a failed write, werr holds its errno and everything later is
// dropped. obuf[0..sent) has gone out by send.
inline constexpr long obuf_size = 1L << 17;
struct out_state {
  char obuf[obuf_size];
  long olen;
  long sent;
  int werr;
};

// n more bytes behind olen are ready. When fewer than room bytes would be
// left free behind them, the buffer is flushed first. Returns where the
// next bytes go, obuf + olen.
char* ready(long n, long room);

// Puts text into the output as it is: a file or a pipe gets the same
// bytes on every system.
void put(const char* s);

// Puts a message into the output with each newline as CR LF, as a DOS
// text stream writes it.
void say(const char* s);

// Hands the ready bytes to the device and empties the buffer. Only while
// no block is being built behind olen, since the buffer starts over at
// obuf.
void flush();

// Hands the ready bytes that have not gone out yet to the device now,
// without waiting for the buffer to fill, and leaves every byte where it
// is: a block being built behind olen stays pending. Later flushes write
// only what came after. For a reader that waits for each block, when
// the input may keep the tool waiting.
void send();

// When standard output is a pipe, grows it, where the system can, so that
// the reader on the other side is woken less often: a reader that wakes
// for every 64 KiB took the tool three times as long as one that wakes for
// every MiB. Called once at start; whatever fails, nothing else changes.
void grow_pipe();

// The device: writes n bytes to standard output, false (errno set) on
// failure. One form for each platform.
bool out(const char* p, long n);

// Tells the device that the output is UTF-8 text, before the first write.
// A Windows console then gets it as its characters, whatever the
// console's code page; a file or a pipe gets the bytes as they are, and
// so does every terminal elsewhere. sobrel's own output is code page 932
// and never calls it.
void utf8_output();

// Writes a message in UTF-8 to standard error: on a Windows console as its
// characters, elsewhere as the standard error stream takes text.
void message(const char* s);

// The command's name, which begins every diagnostic (message.cc).
extern const char* me;

// Writes a diagnostic, formatted as printf does, through message. A long
// file name gets room of its own.
void note(const char* format, ...);

// The diagnostic "me: what: why" on a line of its own, or "me: what" when
// why is empty.
void complain(const char* what, const char* why);

// Ends the run: the last output goes out, and a write that failed on the
// way is reported and turns the status into 1.
int end(int status);

}  // namespace sobrel

#endif
