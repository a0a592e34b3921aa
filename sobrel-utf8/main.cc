// main.cc: sobrel-utf8 [FILE [CHAR]] prints UTF-8 text as banner letters in UTF-8.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "banner/banner.h"
#include "input/input.h"
#include "input/utf8.h"
#include "output/out.h"
#include "sobrel-utf8/cmdline.h"
#include "text/quote.h"
#include "utf8/codec.h"
#include "utf8/reader.h"
#include "utf8/tables.h"

#ifndef SOBREL_VERSION
#define SOBREL_VERSION "unknown"
#endif

namespace sobrel {
namespace {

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

int status;  // 1 once something was reported

// The characters that code page 932 lacks are each named up to this
// bound, the rest only counted and the count said once at the end: a
// text full of them would otherwise write many times its own size to
// standard error.
constexpr long long lacking_max = 20;
long long lacked;  // how many were met in this run

// Whether cp shows as itself in a message: not a control, nor a format
// character that is invisible or turns the direction of the text, which
// would hide or scramble the rest of the line.
bool shown(char32_t cp) {
  return !((cp >= 0x80 && cp < 0xa0) || cp == 0xad || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x206f) || cp == 0xfeff ||
           (cp >= 0xfff9 && cp <= 0xfffb));
}

// The report of a character that code page 932 lacks: the character
// itself beside its number, in UTF-8, where it shows.
void lacking(char32_t cp) {
  status = 1;
  if (++lacked > lacking_max) return;
  unsigned char s[4];
  int n = encode_utf8(cp, s);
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

// The display text: one UTF-8 character or a string of up to 16 bytes, no
// control, invisible or format character in it. Its columns go to cols;
// the reason it is refused, or nullptr.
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

}  // namespace
}  // namespace sobrel

int main(int argc, char** argv) {
  using namespace sobrel;

  me = "sobrel-utf8";
  utf8_output();
  if (const char* why = utf8_cmdline(argc, argv)) {
    message(usage);
    complain(why, "");
    return 1;
  }
  int a = 1;
  if (a < argc) {
    const char* o = argv[a];
    if (std::strcmp(o, "-h") == 0 || std::strcmp(o, "--help") == 0) {
      put(usage);
      put(help);
      return end(0);
    }
    if (std::strcmp(o, "--version") == 0) {
      put(me);
      put(" (sobrel) " SOBREL_VERSION "\n");
      return end(0);
    }
    if (std::strcmp(o, "--") == 0) {
      a++;
    } else if (o[0] == '-' && o[1] != '\0') {
      message(usage);
      complain("unknown option", quote(o));
      return 1;
    }
  }
  if (argc - a > 2) {
    message(usage);
    complain("too many arguments", "");
    return 1;
  }
  const char* file = a < argc ? argv[a] : "-";
  const char* arg = a + 1 < argc ? argv[a + 1] : "\xef\xbe\x9b";  // ﾛ
  int cols;
  if (const char* why = display(arg, cols)) {
    message(usage);
    complain(why, "");
    return 1;
  }

  bool stdin_text = std::strcmp(file, "-") == 0;
  if (!stdin_text) name = quote(file);
  if (int e = open_input(stdin_text ? nullptr : file); e != 0) {
    complain(name, std::strerror(e));
    if (e == ENOENT)
      note(
          "%s: text can also come on standard input: echo "
          "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf | %s\n",
          me, me);
    return 1;
  }
  // Output appended to its own input would be read again, without end;
  // so would a warning about the text.
  if (input_is_output()) {
    close_input();
    complain(name, "input file is output file");
    return 1;
  }
  if (int w = terminal_columns(); w > 0 && w < 80 * cols)
    note("%s: the terminal is %d column%s wide; the banner's rows need %d\n", me, w,
         w == 1 ? "" : "s", 80 * cols);

  grow_pipe();
  mklines(arg, std::strlen(arg), cols);
  empty();
  start_text(lacking);
  int rerr = read_utf8(walk);
  close_input();

  // What was read before the fault is drawn and written first.
  finish();
  status = end(status);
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
