// options.cc: sobrel-utf8's command line: the table of its options, their help, and the operands.
#include "sobrel-utf8/options.h"

#include <getopt.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "glyph/fonts.h"
#include "text/quote.h"

namespace sobrel {

namespace {

// Each option, in the order of the table below, which a parse turns its
// rows back into.
enum class opt {
  chr,
  message,
  width,
  termwidth,
  line_breaks,
  left,
  center,
  right,
  kerning,
  spacing,
  pixels,
  ambiguous,
  color,
  gradient,
  gradient_dir,
  rainbow,
  exp,
  scale,
  background,
  figlet_font,
  font,
  size,
  list_fonts,
  no_fallback,
  help,
  version,
  count
};

constexpr option_row table[] = {
    {"char", 'i', "CHAR", "the same, beside -m"},
    {"message", 'm', "TEXT", "draw TEXT, a line of its own; may be repeated"},
    {"width", 'w', "COLUMNS",
     "rows of at most COLUMNS columns: a block holds as\n"
     "many glyphs as fit, and breaks as Japanese text breaks;\n"
     "0: no limit, each line of the text one block"},
    {"termwidth", 't', nullptr, "the width of the terminal (else $COLUMNS, else 80)"},
    {"line-breaks", 'n', nullptr, "each line of the text starts a new block"},
    {"left", 'l', nullptr, "each block at the left of the width (the default)"},
    {"center", 'c', nullptr, "each block in the middle of the width"},
    {"right", 'r', nullptr, "each block at the right of the width"},
    {"kerning", 'k', nullptr,
     "set each narrow glyph by its inked columns, one clear\n"
     "dot between glyphs; a space is half its width, and a\n"
     "wide glyph (kana, kanji) keeps its square cell"},
    {"spacing", 0, "N", "N clear dots between glyphs (0 to 64; 1 with -k)"},
    {"pixels", 'p', "FORM",
     "dots in text: dot (a display text a dot, the default),\n"
     "half (half blocks, 1x2 dots a cell), quad (quadrants,\n"
     "2x2) or braille (2x4); the width counts the cells"},
    {"ambiguous", 0, "narrow|wide",
     "count characters of ambiguous East Asian\n"
     "width (\xe2\x96\xa0, \xe2\x96\x88, half blocks) as one column or two;\n"  // ■, █
     "wide for a terminal that draws them wide"},
    {"color", 0, "COLOR",
     "set dots in COLOR: black, red, green, yellow, blue,\n"
     "magenta, cyan, white, bright-NAME (the terminal's;\n"
     "in a picture CSS's), a CSS color name, or #rrggbb"},
    {"gradient", 0, "C1,C2[,...]",
     "a gradient through the colours, across each\n"
     "block (the default) or down it:"},
    {"gradient-dir", 0, "across|down", ""},
    {"rainbow", 0, nullptr,
     "the hues along the diagonals of each block\n"
     "(colour in text only when asked, never with NO_COLOR;\n"
     "24-bit where COLORTERM is truecolor or 24bit, else 256)"},
    {"export", 'E', "FORMAT",
     "text (the default), svg, png (not on Windows), html,\n"
     "or list them: those of this build; a picture has one\n"
     "square of pixels a dot, and its width counts dots (-w);\n"
     "from standard input it comes when the text ends"},
    {"scale", 0, "N", "pixels a dot in a picture (default 4, at most 1024)"},
    {"background", 0, "COLOR",
     "fill the clear dots: a picture's (default\n"
     "transparent), or in text those of each row of a block"},
    {"figlet-font", 0, "flf|tlf",
     "write a FIGlet (flf) or TOIlet (tlf) font instead:\n"
     "the characters of the text, or without one all of\n"
     "code page 932, in the form of -p and -i"},
    {"font", 'f', "FONT[,FONT...]",
     "draw each character from the first of these\n"
     "fonts that has it, then from the built-in font: a font\n"
     "file, the name of one in the font folders without its\n"
     "suffix (jiskan16-2004-1), or a fontconfig pattern\n"
     "(unifont, IPAGothic:pixelsize=32)"},
    {"size", 0, "PIXELS", "the pixel size of a font that names none (default 16)"},
    {"list-fonts", 0, nullptr,
     "list the fonts that fontconfig knows, and those\n"
     "that -f finds in the font folders, with their sizes"},
    {"no-fallback", 0, nullptr,
     "draw a character that the fonts lack as \xe3\x80\x93, rather\n"  // 〓
     "than from a font of the system that has it"},
    {"help", 'h', nullptr, "show this help and exit"},
    {"version", 0, nullptr, "show the version and exit"}};
static_assert(std::size(table) == static_cast<std::size_t>(opt::count));

// The help before the options and after them; the default display text,
// \xef\xbe\x9b, is ﾛ, the halfwidth katakana ro.
constexpr char help_head[] =
    "Print UTF-8 text as large banner letters, in UTF-8: the text of FILE, of\n"
    "standard input when there is no FILE or it is -, or of each -m TEXT.\n"
    "\n"
    "  CHAR               the display text of a set dot: one UTF-8 character or a\n"
    "                     string of up to 16 bytes (default \xef\xbe\x9b; # and ## read well)\n";
constexpr char help_tail[] =
    "\n"
    "Every character is drawn from its 16-dot glyph in code page 932, ten\n"
    "columns to a block unless -w or -t says otherwise, each row of a block\n"
    "one line; without -n, -m or -w 0 the line breaks of the text do not show.\n"
    "A character that code page 932 lacks is drawn as \xe3\x80\x93 and reported: the\n"  // 〓
    "first 20 each on a line, the rest in one count. Shift_JIS text is for\n"
    "sobrel. With -f, or for a character that code page 932 lacks, the fonts of\n"
    "the system come through FreeType and fontconfig when they are installed\n"
    "(not in the Windows build); a font's pixel size sets the rows of a block.\n"
    "Exit status: 0 after a run, 1 after an error.\n"
    "\n"
    "  sobrel-utf8 -t -m \xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf"  // こんにちは
    "    echo hi | sobrel-utf8 - '##'\n";

// The column where an option's help starts; an option that reaches it
// has two spaces before its help.
constexpr int help_column = 21;

// Lays out the help into out, or only counts it when out is nullptr;
// returns its length. A row is "  -x, --name=VALUE" (six spaces in place
// of "  -x, " without a letter), its first help line beside it, the rest
// under that line.
constexpr std::size_t lay_help(char* out) {
  std::size_t n = 0;
  auto add = [&](const char* s) {
    for (; *s != '\0'; s++, n++)
      if (out != nullptr) out[n] = *s;
  };
  auto pad = [&](int k) {
    for (; k > 0; k--, n++)
      if (out != nullptr) out[n] = ' ';
  };
  add(help_head);
  for (const option_row& r : table) {
    std::size_t start = n;
    if (r.letter != 0) {
      const char s[] = {' ', ' ', '-', r.letter, ',', ' ', '\0'};
      add(s);
    } else {
      pad(6);
    }
    add("--");
    add(r.name);
    if (r.value != nullptr) {
      add("=");
      add(r.value);
    }
    int col = static_cast<int>(n - start);
    for (const char* h = r.help; *h != '\0';) {
      int gap = help_column;  // a line under the first
      if (h == r.help) gap = col < help_column ? help_column - col : 2;
      pad(gap);
      for (; *h != '\0' && *h != '\n'; h++, n++)
        if (out != nullptr) out[n] = *h;
      if (*h == '\n') h++;
      if (*h != '\0') add("\n");
    }
    add("\n");
  }
  add(help_tail);
  return n;
}

constexpr auto help_text = [] {
  std::array<char, lay_help(nullptr) + 1> a{};
  lay_help(a.data());
  return a;
}();

// The long options without a letter come back from getopt_long past
// every letter, as this plus their row.
constexpr int past_letters = 256;

// getopt_long's table of the rows, and its string of the letters, each
// with a colon when it takes a value, after one that makes a missing
// value ':' rather than '?'.
constexpr auto longopts = [] {
  std::array<option, std::size(table) + 1> a{};
  for (std::size_t i = 0; i < std::size(table); i++)
    a[i] = {table[i].name, table[i].value != nullptr ? required_argument : no_argument, nullptr,
            table[i].letter != 0 ? table[i].letter : past_letters + static_cast<int>(i)};
  return a;
}();

constexpr auto shortopts = [] {
  std::array<char, 1 + 2 * std::size(table) + 1> a{};
  std::size_t n = 0;
  a[n++] = ':';
  for (const option_row& r : table) {
    if (r.letter == 0) continue;
    a[n++] = r.letter;
    if (r.value != nullptr) a[n++] = ':';
  }
  return a;
}();

// The row of what getopt_long returned for an option: its letter, or
// past_letters and its row.
opt row_of(int c) {
  if (c >= past_letters) return static_cast<opt>(c - past_letters);
  for (std::size_t i = 0; i < std::size(table); i++)
    if (table[i].letter == c) return static_cast<opt>(i);
  return opt::count;
}

// The row of names whose name is v: its index, or -1.
template <typename row, std::size_t n>
int one_of(const char* v, const row (&names)[n]) {
  for (std::size_t i = 0; i < n; i++)
    if (std::strcmp(v, names[i].name) == 0) return static_cast<int>(i);
  return -1;
}

// The names of a table as a refusal ends with them: ": a, b, c or d".
template <typename row, std::size_t n>
const char* choices(const row (&names)[n]) {
  static char s[96];
  int k = std::snprintf(s, sizeof s, ":");
  for (std::size_t i = 0; i < n && k >= 0 && std::size_t(k) < sizeof s; i++) {
    const char* before = ",";  // between two names
    if (i == 0) before = "";
    if (i > 0 && i + 1 == n) before = " or";
    k += std::snprintf(s + k, sizeof s - k, "%s %s", before, names[i].name);
  }
  return s;
}

// The other values named by a word.
struct name_row {
  const char* name;
};
constexpr name_row widths[] = {{"narrow"}, {"wide"}};
constexpr name_row directions[] = {{"across"}, {"down"}};
constexpr name_row figlet_kinds[] = {{"flf"}, {"tlf"}};
// What a colour may be, after a name that is none.
constexpr char colour_names[] =
    ": black, red, green, yellow, blue, magenta, cyan, white, bright-NAME, a CSS color name "
    "or #rrggbb";

char why[160];

// Whether s is a whole number in decimal and nothing else, n its value.
bool number(const char* s, long& n) {
  errno = 0;
  char* end;
  n = std::strtol(s, &end, 10);
  return end != s && *end == '\0' && errno == 0;
}

// "what: arg", the argument as messages show names.
const char* refuse(const char* what, const char* arg) {
  std::snprintf(why, sizeof why, "%s: %s", what, quote(arg));
  return why;
}

// "what: 'arg'", a value in single quotes, as GNU tools show a bad one.
const char* invalid(const char* what, const char* arg, const char* more = "") {
  const char* q = quote(arg);
  std::snprintf(why, sizeof why, q == arg ? "%s: '%s'%s" : "%s: %s%s", what, q, more);
  return why;
}

// "ambiguous option: arg: --a, --b or --c": the long options whose names
// begin with the n bytes after the dashes of arg, named as a refusal
// names its choices.
const char* ambiguous(const char* arg, std::size_t n) {
  const option_row* names[std::size(table)];
  std::size_t m = 0;
  for (const option_row& r : table)
    if (std::strncmp(r.name, arg + 2, n) == 0) names[m++] = &r;
  int k = std::snprintf(why, sizeof why, "ambiguous option: %s:", quote(arg));
  for (std::size_t i = 0; i < m && k >= 0 && std::size_t(k) < sizeof why; i++) {
    const char* before = ",";  // between two names
    if (i == 0) before = "";
    if (i > 0 && i + 1 == m) before = " or";
    k += std::snprintf(why + k, sizeof why - k, "%s --%s", before, names[i]->name);
  }
  return why;
}

// Appends text and a line end to the -m texts of o.
bool add_message(options& o, const char* text) {
  std::size_t had = o.message != nullptr ? std::strlen(o.message) : 0, n = std::strlen(text);
  char* m = static_cast<char*>(std::realloc(o.message, had + n + 2));
  if (m == nullptr) return false;
  std::memcpy(m + had, text, n);
  m[had + n] = '\n';
  m[had + n + 1] = '\0';
  o.message = m;
  return true;
}

}  // namespace

std::span<const option_row> option_table() { return table; }

const char* help() { return help_text.data(); }

const char* parse(int argc, char** argv, options& o) {
  opterr = 0;  // the messages are ours
  // A process may parse more than one command line (the web page parses
  // one for every drawing): 0 makes getopt start over, forgetting where
  // it stood in a group of short options, on every C library.
  optind = 0;
  for (int c; (c = getopt_long(argc, argv, shortopts.data(), longopts.data(), nullptr)) != -1;) {
    switch (row_of(c)) {
      case opt::chr:
        o.chr = optarg;
        break;
      case opt::message:
        if (!add_message(o, optarg)) return "no memory for the message";
        break;
      case opt::width: {
        long w;
        if (!number(optarg, w) || w < 0) return invalid("invalid width", optarg);
        if (w > width_max) return invalid("invalid width", optarg, ": at most 4096");
        o.width = w;
        o.termwidth = false;
        break;
      }
      case opt::termwidth:
        o.termwidth = true;
        o.width = -1;
        break;
      case opt::line_breaks:
        o.lines = true;
        break;
      case opt::left:
      case opt::center:
      case opt::right:
        o.align = static_cast<char>(c);
        break;
      case opt::pixels: {
        int i = one_of(optarg, pixel_forms);
        if (i < 0) return invalid("invalid pixels", optarg, choices(pixel_forms));
        o.px = pixel_forms[i].px;
        o.forms = true;
        break;
      }
      case opt::ambiguous: {
        int i = one_of(optarg, widths);
        if (i < 0) return invalid("invalid ambiguous width", optarg, choices(widths));
        o.wide = i == 1;
        o.forms = true;
        break;
      }
      case opt::color: {
        rgb c, pic;
        int named;
        if (!colour_of(optarg, c, named, &pic))
          return invalid("invalid color", optarg, colour_names);
        o.colour.kind = paint_kind::one;
        o.colour.stops[0] = c;
        o.colour.picture_stops[0] = pic;
        o.colour.nstops = 1;
        o.colour.named = named;
        o.forms = true;
        break;
      }
      case opt::gradient: {
        paint p;
        if (!gradient_of(optarg, p))
          return invalid("invalid gradient", optarg, ": two to sixteen colors, C1,C2[,...]");
        p.kind = paint_kind::across;
        o.colour = p;
        o.forms = true;
        break;
      }
      case opt::gradient_dir: {
        int i = one_of(optarg, directions);
        if (i < 0) return invalid("invalid gradient direction", optarg, choices(directions));
        o.down = i == 1;
        o.directed = true;
        break;
      }
      case opt::rainbow:
        o.colour = paint{};
        o.colour.kind = paint_kind::rainbow;
        o.forms = true;
        break;
      case opt::kerning:
        o.kerning = true;
        break;
      case opt::spacing: {
        long n;
        if (!number(optarg, n) || n < 0 || n > spacing_max)
          return invalid("invalid spacing", optarg, ": 0 to 64");
        o.spacing = n;
        break;
      }
      case opt::exp: {
        if (std::strcmp(optarg, "list") == 0) {
          o.list = true;
          return nullptr;
        }
        int i = one_of(optarg, formats);
        if (i < 0) return invalid("invalid format", optarg, ": -E list names them");
        o.fmt = formats[i].fmt;
        o.forms = true;
        break;
      }
      case opt::scale: {
        long n;
        if (!number(optarg, n) || n < 1 || n > scale_max)
          return invalid("invalid scale", optarg, ": 1 to 1024");
        o.scale = n;
        o.scaled = true;
        o.forms = true;
        break;
      }
      case opt::background: {
        if (!colour_of(optarg, o.ground_text, o.ground_named, &o.background))
          return invalid("invalid color", optarg, colour_names);
        o.filled = true;
        o.forms = true;
        break;
      }
      case opt::figlet_font: {
        int i = one_of(optarg, figlet_kinds);
        if (i < 0) return invalid("invalid FIGlet font", optarg, choices(figlet_kinds));
        o.figlet = i == 0 ? figlet_kind::flf : figlet_kind::tlf;
        break;
      }
      case opt::font:
        o.fonts = optarg;
        break;
      case opt::size: {
        long px;
        if (!number(optarg, px) || px < 1 || px > px_max)
          return invalid("invalid pixel size", optarg, ": 1 to 256");  // px_max
        o.size = static_cast<int>(px);
        break;
      }
      case opt::list_fonts:
        o.list_fonts = true;
        break;
      case opt::no_fallback:
        o.fallback = false;
        break;
      case opt::help:
        o.help = true;
        return nullptr;
      case opt::version:
        o.version = true;
        return nullptr;
      case opt::count: {
        // Not an option of the table ('?'), or one without its value
        // (':'). A long option is named as it was given; a short one,
        // which may stand in a group, by its letter, optopt. Which of
        // the refusals that getopt_long answers alike a long option is
        // (the C libraries answer them apart) comes from the table: the
        // beginning of several names, or the name or beginning of one
        // option given a value it does not take.
        const char* arg = argv[optind - 1];
        if (std::strncmp(arg, "--", 2) == 0) {
          // The rows that the name before any value stands for: the one
          // it names whole, else each whose name it begins.
          std::size_t n = std::strcspn(arg + 2, "=");
          int k = 0;
          const option_row* one = nullptr;
          for (const option_row& r : table) {
            if (n == 0 || std::strncmp(r.name, arg + 2, n) != 0) continue;
            one = &r;
            k++;
            if (std::strlen(r.name) == n) {
              k = 1;
              break;
            }
          }
          // A value given to an option that takes none comes first: a C
          // library may answer it as a missing value (MinGW's does).
          if (k == 1 && arg[2 + n] == '=' && one->value == nullptr)
            return refuse("option takes no value", arg);
          if (c == ':') return refuse("option needs a value", arg);
          if (k > 1) return ambiguous(arg, n);
          return refuse("unknown option", arg);
        }
        char s[3] = {'-', static_cast<char>(optopt), '\0'};
        return refuse(c == ':' ? "option needs a value" : "unknown option", s);
      }
    }
  }
  int n = argc - optind;
  if (n > 2) return "too many arguments";
  if (o.message != nullptr && n > 0) return "-m draws its own text: a FILE cannot go with it";
  if (n > 0) o.file = argv[optind];
  if (n > 1) {
    if (o.chr != nullptr) return "the display text is given twice, as CHAR and with -i";
    o.chr = argv[optind + 1];
  }
  if (o.file != nullptr && std::strcmp(o.file, "-") == 0) o.file = nullptr;
  if (o.down && o.colour.kind == paint_kind::across) o.colour.kind = paint_kind::down;
  if (o.width == 0 && (o.align == 'c' || o.align == 'r'))
    return "-c and -r place a block within the width, and -w 0 sets none";
  return nullptr;
}

}  // namespace sobrel
