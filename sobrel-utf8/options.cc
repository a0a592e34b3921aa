// options.cc: sobrel-utf8's command line: its options, their help text, and the operands.
#include "sobrel-utf8/options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glyph/fonts.h"
#include "text/quote.h"

namespace sobrel {

// Each option of the table below, in its order.
const char help[] =
    "Print UTF-8 text as large banner letters, in UTF-8: the text of FILE, of\n"
    "standard input when there is no FILE or it is -, or of each -m TEXT.\n"
    "\n"
    "  CHAR               the display text of a set dot: one UTF-8 character or a\n"
    "                     string of up to 16 bytes (default \xef\xbe\x9b; # and ## read well)\n"
    "  -i, --char=CHAR    the same, beside -m\n"
    "  -m, --message=TEXT draw TEXT, a line of its own; may be repeated\n"
    "  -w, --width=COLUMNS  rows of at most COLUMNS columns: a block holds as\n"
    "                     many glyphs as fit, and breaks as Japanese text breaks;\n"
    "                     0: no limit, each line of the text one block\n"
    "  -t, --termwidth    the width of the terminal (else $COLUMNS, else 80)\n"
    "  -n, --line-breaks  each line of the text starts a new block\n"
    "  -l, --left         each block at the left of the width (the default)\n"
    "  -c, --center       each block in the middle of the width\n"
    "  -r, --right        each block at the right of the width\n"
    "  -p, --pixels=FORM  dots in text: dot (a display text a dot, the default),\n"
    "                     half (half blocks, 1x2 dots a cell), quad (quadrants,\n"
    "                     2x2) or braille (2x4); the width counts the cells\n"
    "      --ambiguous=narrow|wide  count characters of ambiguous East Asian\n"
    "                     width (\xe2\x96\xa0, \xe2\x96\x88, half blocks) as one column or two;\n"
    "                     wide for a terminal that draws them wide\n"
    "      --color=COLOR  set dots in COLOR: black, red, green, yellow, blue,\n"
    "                     magenta, cyan, white, bright-NAME, or #rrggbb\n"
    "      --gradient=C1,C2[,...]  a gradient through the colours, across each\n"
    "                     block (the default) or down it:\n"
    "      --gradient-dir=across|down\n"
    "      --rainbow      the hues along the diagonals of each block\n"
    "                     (colour in text only when asked, never with NO_COLOR;\n"
    "                     24-bit where COLORTERM is truecolor or 24bit, else 256)\n"
    "  -E, --export=FORMAT  text (the default), svg, png (not on Windows), html,\n"
    "                     or list them: those of this build; a picture has one\n"
    "                     square of pixels a dot, and its width counts dots (-w);\n"
    "                     from standard input it comes when the text ends\n"
    "      --scale=N      pixels a dot in a picture (default 4, at most 1024)\n"
    "      --background=COLOR  fill a picture's clear dots (default transparent)\n"
    "  -f, --font=FONT[,FONT...]  draw each character from the first of these\n"
    "                     fonts that has it, then from the built-in font: a font\n"
    "                     file, the name of one in the font folders without its\n"
    "                     suffix (jiskan16-2004-1), or a fontconfig pattern\n"
    "                     (unifont, IPAGothic:pixelsize=32)\n"
    "      --size=PIXELS  the pixel size of a font that names none (default 16)\n"
    "      --list-fonts   list the fonts that fontconfig knows, with their sizes\n"
    "      --no-fallback  draw a character that the fonts lack as \xe3\x80\x93, rather\n"
    "                     than from a font of the system that has it\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "Every character is drawn from its 16-dot glyph in code page 932, ten\n"
    "columns to a block unless -w or -t says otherwise, each row of a block\n"
    "one line; without -n, -m or -w 0 the line breaks of the text do not show.\n"
    "A character that code page 932 lacks is drawn as \xe3\x80\x93 and reported: the\n"
    "first 20 each on a line, the rest in one count. Shift_JIS text is for\n"
    "sobrel. With -f, or for a character that code page 932 lacks, the fonts of\n"
    "the system come through FreeType and fontconfig when they are installed\n"
    "(not in the Windows build); a font's pixel size sets the rows of a block.\n"
    "Exit status: 0 after a run, 1 after an error.\n"
    "\n"
    "  sobrel-utf8 -t -m \xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf"
    "    echo hi | sobrel-utf8 - '##'\n";

namespace {

// The long options without a letter, past every letter.
enum {
  opt_ambiguous = 256,
  opt_color,
  opt_gradient,
  opt_gradient_dir,
  opt_rainbow,
  opt_scale,
  opt_background
};

// The value of an option among names: its index, or -1.
int one_of(const char* v, const char* const* names, int n) {
  for (int i = 0; i < n; i++)
    if (std::strcmp(v, names[i]) == 0) return i;
  return -1;
}

constexpr const char* pixel_names[] = {"dot", "half", "quad", "braille"};
constexpr const char* format_names[] = {"text", "svg", "png", "html"};

constexpr option longopts[] = {{"char", required_argument, nullptr, 'i'},
                               {"message", required_argument, nullptr, 'm'},
                               {"width", required_argument, nullptr, 'w'},
                               {"termwidth", no_argument, nullptr, 't'},
                               {"line-breaks", no_argument, nullptr, 'n'},
                               {"left", no_argument, nullptr, 'l'},
                               {"center", no_argument, nullptr, 'c'},
                               {"right", no_argument, nullptr, 'r'},
                               {"pixels", required_argument, nullptr, 'p'},
                               {"ambiguous", required_argument, nullptr, opt_ambiguous},
                               {"color", required_argument, nullptr, opt_color},
                               {"gradient", required_argument, nullptr, opt_gradient},
                               {"gradient-dir", required_argument, nullptr, opt_gradient_dir},
                               {"rainbow", no_argument, nullptr, opt_rainbow},
                               {"export", required_argument, nullptr, 'E'},
                               {"scale", required_argument, nullptr, opt_scale},
                               {"background", required_argument, nullptr, opt_background},
                               {"font", required_argument, nullptr, 'f'},
                               {"size", required_argument, nullptr, 'S'},
                               {"list-fonts", no_argument, nullptr, 'L'},
                               {"no-fallback", no_argument, nullptr, 'N'},
                               {"help", no_argument, nullptr, 'h'},
                               {"version", no_argument, nullptr, 'V'},
                               {nullptr, 0, nullptr, 0}};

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

// The -m texts, which last the run.
char* messages;

// Appends text and a line end to the messages.
bool add_message(options& o, const char* text) {
  std::size_t had = messages != nullptr ? std::strlen(messages) : 0, n = std::strlen(text);
  char* m = static_cast<char*>(std::realloc(messages, had + n + 2));
  if (m == nullptr) return false;
  std::memcpy(m + had, text, n);
  m[had + n] = '\n';
  m[had + n + 1] = '\0';
  o.message = messages = m;
  return true;
}

}  // namespace

const char* parse(int argc, char** argv, options& o) {
  opterr = 0;  // the messages are ours
  // A process may parse more than one command line (the web page parses
  // one for every drawing): 0 makes getopt start over, forgetting where
  // it stood in a group of short options, on every C library.
  optind = 0;
  std::free(messages);  // an earlier parse's
  messages = nullptr;
  for (int c; (c = getopt_long(argc, argv, ":i:m:w:tnlcrhp:E:f:", longopts, nullptr)) != -1;) {
    switch (c) {
      case 'i':
        o.chr = optarg;
        break;
      case 'm':
        if (!add_message(o, optarg)) return "no memory for the message";
        break;
      case 'w': {
        long w;
        if (!number(optarg, w) || w < 0) return invalid("invalid width", optarg);
        if (w > width_max) return invalid("invalid width", optarg, ": at most 4096");
        o.width = w;
        o.termwidth = false;
        break;
      }
      case 't':
        o.termwidth = true;
        o.width = -1;
        break;
      case 'n':
        o.lines = true;
        break;
      case 'l':
      case 'c':
      case 'r':
        o.align = static_cast<char>(c);
        break;
      case 'p': {
        int i = one_of(optarg, pixel_names, 4);
        if (i < 0) return invalid("invalid pixels", optarg, ": dot, half, quad or braille");
        o.px = static_cast<pixels>(i);
        o.forms = true;
        break;
      }
      case opt_ambiguous: {
        constexpr const char* names[] = {"narrow", "wide"};
        int i = one_of(optarg, names, 2);
        if (i < 0) return invalid("invalid ambiguous width", optarg, ": narrow or wide");
        o.wide = i == 1;
        o.forms = true;
        break;
      }
      case opt_color: {
        rgb c;
        int named;
        if (!colour_of(optarg, c, named)) return invalid("invalid color", optarg);
        o.colour.kind = paint_kind::one;
        o.colour.stops[0] = c;
        o.colour.nstops = 1;
        o.colour.named = named;
        o.forms = true;
        break;
      }
      case opt_gradient: {
        paint p;
        if (!gradient_of(optarg, p))
          return invalid("invalid gradient", optarg, ": two to sixteen colors, C1,C2[,...]");
        p.kind = paint_kind::across;
        o.colour = p;
        o.forms = true;
        break;
      }
      case opt_gradient_dir: {
        constexpr const char* names[] = {"across", "down"};
        int i = one_of(optarg, names, 2);
        if (i < 0) return invalid("invalid gradient direction", optarg, ": across or down");
        o.down = i == 1;
        break;
      }
      case opt_rainbow:
        o.colour = paint{};
        o.colour.kind = paint_kind::rainbow;
        o.forms = true;
        break;
      case 'E': {
        if (std::strcmp(optarg, "list") == 0) {
          o.list = true;
          return nullptr;
        }
        int i = one_of(optarg, format_names, 4);
        if (i < 0) return invalid("invalid format", optarg, ": -E list names them");
        o.fmt = static_cast<format>(i);
        o.forms = true;
        break;
      }
      case opt_scale: {
        long n;
        if (!number(optarg, n) || n < 1) return invalid("invalid scale", optarg);
        if (n > scale_max) return invalid("invalid scale", optarg, ": at most 1024");
        o.scale = n;
        o.forms = true;
        break;
      }
      case opt_background: {
        int named;
        if (!colour_of(optarg, o.background, named)) return invalid("invalid color", optarg);
        o.filled = true;
        o.forms = true;
        break;
      }
      case 'f':
        o.fonts = optarg;
        break;
      case 'S': {
        long px;
        if (!number(optarg, px) || px < 1 || px > px_max)
          return invalid("invalid pixel size", optarg, ": 1 to 256");  // px_max
        o.size = static_cast<int>(px);
        break;
      }
      case 'L':
        o.list_fonts = true;
        break;
      case 'N':
        o.fallback = false;
        break;
      case 'h':
        o.help = true;
        return nullptr;
      case 'V':
        o.version = true;
        return nullptr;
      default: {
        // A long option is named as it was given; a short one, which may
        // stand in a group, by its letter, optopt. A long option given a
        // value it does not take (which the C libraries answer apart) is
        // said to be one.
        const char* arg = argv[optind - 1];
        if (std::strncmp(arg, "--", 2) == 0) {
          const char* eq = std::strchr(arg, '=');
          for (const option* o = longopts; eq != nullptr && o->name != nullptr; o++)
            if (o->has_arg == no_argument && std::strlen(o->name) == std::size_t(eq - arg - 2) &&
                std::strncmp(o->name, arg + 2, eq - arg - 2) == 0)
              return refuse("option takes no value", arg);
          return refuse(c == ':' ? "option needs a value" : "unknown option", arg);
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
