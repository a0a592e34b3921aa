// out.h: standard output through one buffer, and the device under it.
#ifndef SOBREL_OUT_OUT_H
#define SOBREL_OUT_OUT_H

namespace sobrel {

// The buffer: obuf[0..olen) is ready to go out, and whoever writes builds
// its next bytes in place behind them. Large enough to take many blocks
// between writes, so that the device sees few, large writes, and small
// enough to stay in the processor's cache while blocks are built in it.
inline constexpr long obuf_size = 1L << 17;
extern char obuf[obuf_size];
extern long olen;

// n more bytes behind olen are ready. When fewer than room bytes would be
// left free behind them, the buffer is flushed first. Returns where the
// next bytes go, obuf + olen.
char* ready(long n, long room);

// Writes a message with each newline as CR LF, as a DOS text stream does.
void say(const char* s);

// Hands the ready bytes to the device. After a failed write, werr holds
// its errno and everything later is dropped.
void flush();
extern int werr;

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
void utf8_message(const char* s);

}  // namespace sobrel

#endif
