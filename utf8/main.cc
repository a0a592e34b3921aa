// main.cc: sobrel-utf8 [FILE [CHAR]] prints UTF-8 text as banner letters in UTF-8.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "in/filein.h"
#include "out/out.h"
#include "text/quote.h"
#include "utf8/cmdline.h"
#include "utf8/decode.h"
#include "utf8/reader.h"
#include "utf8/tables.h"

#ifndef SOBREL_VERSION
#define SOBREL_VERSION "unknown"
#endif

namespace sobrel {
namespace {

constexpr char me[] = "sobrel-utf8";
constexpr char usage[] = "usage: sobrel-utf8 [FILE [CHAR]]\n";
constexpr char help[] =
    "Print the UTF-8 text of FILE as large banner letters, in UTF-8.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  CHAR       the display text of a set dot: one UTF-8 character or a\n"
    "             string of up to 16 bytes (default \xef\xbe\x9b; # and ## read well)\n"
    "  -h, --help show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Every character is drawn from its 16-dot glyph in code page 932, ten\n"
    "columns to a block, each row of a block one line; the line breaks of\n"
    "the text do not show. A character that code page 932 lacks is drawn\n"
    "as \xe3\x80\x93 and reported: the first 20 each on a line, the rest in\n"
    "one count. Shift_JIS text is for sobrel.\n"
    "Exit status: 0 after a run, 1 after an error.\n";

// The name of the input in messages.
const char* name = "standard input";

// Writes a message, formatted as printf does, to standard error through
// the device, which shows UTF-8 on a Windows console as it is. A long
// file name gets room of its own.
void note(const char* format, ...) {
  static char line[1024];
  std::va_list a;
  va_start(a, format);
  int n = std::vsnprintf(line, sizeof line, format, a);
  va_end(a);
  char* s = line;
  if (n >= static_cast<int>(sizeof line) &&
      (s = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1))) != nullptr) {
    va_start(a, format);
    std::vsnprintf(s, static_cast<std::size_t>(n) + 1, format, a);
    va_end(a);
  }
  utf8_message(s != nullptr ? s : line);
  if (s != line) std::free(s);
}

// Every message: one line on standard error, sobrel-utf8: and the text.
void complain(const char* what, const char* why) {
  note("%s: %s%s%s\n", me, what, *why ? ": " : "", why);
}

int status;  // 1 once something was reported

// The characters that code page 932 lacks are each named up to this
// bound, the rest only counted and the count said once at the end: a
// text full of them would otherwise write many times its own size to
// standard error.
constexpr long long lacking_max = 20;
long long lacked;  // how many were met in this run

}  // namespace

// Whether cp shows as itself in a message: not a control, nor a format
// character that is invisible or turns the direction of the text, which
// would hide or scramble the rest of the line.
bool shown(char32_t cp) {
  return !((cp >= 0x80 && cp < 0xa0) || cp == 0xad || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x206f) || cp == 0xfeff ||
           (cp >= 0xfff9 && cp <= 0xfffb));
}

void lacking(char32_t cp) {
  status = 1;
  if (++lacked > lacking_max) return;
  unsigned char s[4];
  int n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  // The character itself beside its number, in UTF-8, where it shows.
  static constexpr unsigned char first[] = {0, 0, 0xc0, 0xe0, 0xf0};
  for (int i = n - 1; i > 0; i--) s[i] = 0x80 | ((cp >> (6 * (n - 1 - i))) & 0x3f);
  s[0] = static_cast<unsigned char>(first[n] | (cp >> (6 * (n - 1))));
  if (shown(cp))
    note(
        "%s: %s: line %lld (byte offset %lld): U+%04X \"%.*s\" is not in code page 932; "
        "drawn as \xe3\x80\x93\n",
        me, name, in_line, in_offset, static_cast<unsigned>(cp), n, s);
  else
    note(
        "%s: %s: line %lld (byte offset %lld): U+%04X is not in code page 932; drawn as "
        "\xe3\x80\x93\n",
        me, name, in_line, in_offset, static_cast<unsigned>(cp));
}

namespace {

// The display text: one UTF-8 character or a string of up to 16 bytes, no
// control, invisible or format character in it. Its columns go to cols; the reason it is
// refused, or nullptr.
const char* display(const char* arg, int& cols) {
  std::size_t n = std::strlen(arg);
  if (n == 0) return "the display character is empty";
  if (n > 16) return "the display character is longer than 16 bytes";
  cols = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(arg);
  for (std::size_t i = 0; i < n;) {
    utf8_char u = decode_utf8(p + i, n - i);
    if (u.len <= 0) return "the display character is not valid UTF-8";
    // C0, DEL and C1 controls would move the cursor or change the
    // terminal, and the rows would not line up.
    if (u.cp < 0x20 || (u.cp >= 0x7f && u.cp < 0xa0))
      return "the display character holds a control character";
    // A mark, a format character or a separator takes no column of its
    // own, so the clear dots would be too wide, or turns the rows around.
    // Named by its number, which is all of it that would show.
    if (invisible(u.cp)) {
      static char why[96];
      std::snprintf(why, sizeof why,
                    "the display character holds U+%04X, of no width or a format character",
                    static_cast<unsigned>(u.cp));
      return why;
    }
    cols += columns(u.cp);
    i += u.len;
  }
  return nullptr;
}

unsigned char inbuf[1L << 16];
unsigned char cbuf[(1L << 16) + 4];

// Puts text into the output, so that it reaches a file or a pipe as the
// same bytes as on every system, and a console as characters.
void put(const char* s) {
  for (long n = static_cast<long>(std::strlen(s)); n > 0;) {
    long k = n < obuf_size - olen ? n : obuf_size - olen;
    std::memcpy(obuf + olen, s, static_cast<std::size_t>(k));
    ready(k, 1);
    s += k;
    n -= k;
  }
}

// Ends the run: the last output goes out, and a write that failed on the
// way is reported.
int end() {
  flush();
  if (werr != 0) {
    complain("standard output", std::strerror(werr));
    status = 1;
  }
  return status;
}

}  // namespace
}  // namespace sobrel

int main(int argc, char** argv) {
  using namespace sobrel;

  utf8_output();
  if (const char* why = utf8_cmdline(argc, argv)) {
    utf8_message(usage);
    complain(why, "");
    return 1;
  }
  int a = 1;
  if (a < argc) {
    const char* o = argv[a];
    if (std::strcmp(o, "-h") == 0 || std::strcmp(o, "--help") == 0) {
      put(usage);
      put(help);
      return end();
    }
    if (std::strcmp(o, "--version") == 0) {
      put(me);
      put(" (sobrel) " SOBREL_VERSION "\n");
      return end();
    }
    if (std::strcmp(o, "--") == 0) {
      a++;
    } else if (o[0] == '-' && o[1] != '\0') {
      utf8_message(usage);
      complain("unknown option", quote(o));
      return 1;
    }
  }
  if (argc - a > 2) {
    utf8_message(usage);
    complain("too many arguments", "");
    return 1;
  }
  const char* file = a < argc ? argv[a] : "-";
  const char* arg = a + 1 < argc ? argv[a + 1] : "\xef\xbe\x9b";  // ﾛ
  int cols;
  if (const char* why = display(arg, cols)) {
    utf8_message(usage);
    complain(why, "");
    return 1;
  }

  int fd = 0;
  if (std::strcmp(file, "-") != 0) {
    name = quote(file);
    fd = file_open(file);
    if (fd < 0) {
      int e = errno;
      complain(name, std::strerror(e));
      if (e == ENOENT)
        note(
            "%s: text can also come on standard input: echo "
            "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf | %s\n",
            me, me);
      return 1;
    }
    if (file_isdir(fd)) {
      file_close(fd);
      complain(name, std::strerror(EISDIR));
      return 1;
    }
  } else {
    fd = file_stdin();
  }
  // Output appended to its own input would be read again, without end;
  // so would a warning about the text.
  if (file_is_output(fd)) {
    if (fd != 0) file_close(fd);
    complain(name, "input file is output file");
    return 1;
  }
  if (int w = terminal_columns(); w > 0 && w < 80 * cols)
    note("%s: the terminal is %d column%s wide; the banner's rows need %d\n", me, w,
         w == 1 ? "" : "s", 80 * cols);

  grow_pipe();
  mklines(arg, std::strlen(arg), cols);
  empty();
  start_text();
  long n;
  int rerr = 0;
  // From a pipe or a terminal, the complete blocks go out before a read
  // that would wait, so that a live feed shows each one when its text has
  // come; the block still pending waits for the text that completes it.
  bool live = file_can_wait(fd);
  for (;;) {
    if (live && file_would_wait(fd)) send();
    n = file_read(fd, inbuf, sizeof inbuf);
    if (n < 0) {
      // The text did not end here: a character still pending is not cut
      // short, and the read error is what is reported.
      rerr = errno;
      break;
    }
    long m = convert(inbuf, n, cbuf, n == 0);
    walk(cbuf, m);
    if (n == 0 || stopped != stop::none || werr != 0) break;
  }
  if (fd != 0) file_close(fd);

  // What was read before the fault is drawn and written first.
  finish();
  end();
  if (long long more = lacked - lacking_max; more > 0)
    note("%s: %s: %lld more character%s not in code page 932 drawn as \xe3\x80\x93\n", me, name,
         more, more == 1 ? "" : "s");
  if (stopped != stop::none) {
    note("%s: %s: line %lld (byte offset %lld): %s; Shift_JIS text is for sobrel\n", me, name,
         in_line, in_offset,
         stopped == stop::cut ? "a character cut short at the end" : "not valid UTF-8");
    status = 1;
  } else if (rerr != 0) {
    complain(name, std::strerror(rerr));
    status = 1;
  }
  return status;
}
