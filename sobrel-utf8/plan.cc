// plan.cc: what a run of sobrel-utf8 does, made from its options and its environment alone.
#include "sobrel-utf8/plan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "utf8/codec.h"
#include "utf8/tables.h"

namespace sobrel {
namespace {

// The display text: one UTF-8 character or a string of up to 16 bytes, no
// control, invisible or format character in it. Its columns go to cols,
// an ambiguous character taking two when wide is set; the reason it is
// refused, or nullptr.
const char* display(const char* arg, bool wide, int& cols) {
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
    cols += wide && ambiguous(u.cp) ? 2 : columns(u.cp);
    i += u.len;
  }
  return nullptr;
}

// The terminal's width for -t: standard output's, else that of the
// terminal the user sits at (a banner piped to another command is still
// read there), else $COLUMNS, else 80.
long termwidth(const environment& env) {
  if (env.terminal > 0) return env.terminal;
  if (int t = env.tty != nullptr ? env.tty() : 0; t > 0) return t < width_max ? t : width_max;
  if (const char* c = env.columns) {
    char* end;
    long w = std::strtol(c, &end, 10);
    if (end != c && *end == '\0' && w > 0) return w < width_max ? w : width_max;
  }
  return 80;
}

// The layout the options ask for, with glyph columns (8 dots) of gcols
// columns, into l, and whether its blocks are narrower than its width,
// into capped; false when they ask for none, and the blocks are sobrel's.
// A picture without a width lays each line of its text as one, as -w 0
// does (the picture is then as wide as its longest line).
bool layout_of(const options& o, const environment& env, int gcols, bool pictured, layout& l,
               bool& capped) {
  long w = o.termwidth ? termwidth(env) : o.width;
  if (w < 0 && pictured) w = 0;
  bool lines = o.lines || o.message != nullptr || w == 0;
  if (w < 0 && !lines && o.align != 'c' && o.align != 'r' && !o.forms) return false;
  // No width (-1) keeps sobrel's ten glyphs a block and its span of
  // them; a width of 0 has no limit but the most a block holds.
  if (w < 0) {
    l.cols = sobrel::cols;
    l.span = sobrel::cols * gcols;
  } else {
    long fit = w / gcols;
    capped = w == 0 || fit > cols_max;
    l.cols = capped ? cols_max : static_cast<int>(fit);
    l.span = static_cast<int>(w);
  }
  l.align = o.align != 0 ? o.align : 'l';
  l.kinsoku = w > 0;
  l.lines = lines;
  return true;
}

// Whether $COLORTERM says the terminal draws 24-bit colour.
bool truecolor(const environment& env) {
  const char* ct = env.colorterm;
  return ct != nullptr && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0);
}

}  // namespace

const char* make_plan(const options& o, const environment& env, plan& p) {
  p = plan{};
  p.from = o.fonts != nullptr ? source::fonts : source::builtin;
  p.fallback = o.fallback;
  p.chr = o.chr != nullptr ? o.chr : "\xef\xbe\x9b";  // ﾛ
  if (const char* why = display(p.chr, o.wide, p.cols)) return why;
  // A glyph column is 8 dots: in text, 8 / cell_w cells of their own
  // columns; in a picture a dot a column.
  const format_row& f = format_of(o.fmt);
  p.gcols =
      f.pictured ? 8 : 8 / cell_w[static_cast<int>(o.px)] * cell_columns(o.px, p.cols, o.wide);
  p.laid = layout_of(o, env, p.gcols, f.pictured, p.l, p.capped);
  // Such a picture is as wide as its longest line, which its blocks are
  // placed in, with a clear dot around them.
  p.fit = f.pictured && o.width < 0 && !o.termwidth;
  p.kern = o.kerning;
  p.fitted = o.kerning || o.spacing >= 0;
  p.gap = static_cast<int>(o.spacing >= 0 ? o.spacing : o.kerning ? 1 : 0);
  p.colour = o.colour;
  p.truecolor = truecolor(env);
  // A font of FIGlet's is the glyphs as -w 0 draws them, each alone on a
  // line of its own, in cells of the form; its formats hold no colour.
  if (o.figlet != figlet_kind::none) {
    if (f.pictured) return "a FIGlet font is text: -E cannot go with --figlet-font";
    if (o.colour.kind != paint_kind::none || o.filled)
      return "a FIGlet font holds no colour: color its banners with toilet's filters";
    p.laid = true;
    p.l = layout{cols_max, 0, 'l', false, true};
    p.to = sink::cells;
    p.span = 0;
    return nullptr;
  }
  // A picture of bytes that are not text would fill a terminal with them.
  if (f.pic == picture::png && f.pictured && env.out_terminal)
    return "a PNG picture is not written to a terminal: send it to a file (> file.png)";
  if (f.pictured) {
    // A picture keeps its colour: NO_COLOR is about escape codes in text.
    // Its names are CSS's, as on the pages and in the viewers it goes to.
    for (int i = 0; i < p.colour.nstops; i++) p.colour.stops[i] = p.colour.picture_stops[i];
    p.to = sink::picture;
    p.pic = f.pic;
  } else {
    // Colour in text only when asked for, and never when NO_COLOR is set.
    p.colour.ground = o.filled;
    p.colour.ground_rgb = o.ground_text;
    p.colour.ground_named = o.ground_named;
    if (env.no_color != nullptr && *env.no_color != '\0') {
      p.colour.kind = paint_kind::none;
      p.colour.ground = false;
    }
    if (!p.laid)
      p.to = sink::lines;
    else
      p.to = o.px != pixels::dot || p.colour.kind != paint_kind::none || p.colour.ground
                 ? sink::cells
                 : sink::layout;
  }
  if (o.scaled && !f.pictured) p.idle[p.nidle++] = {"--scale", "a picture (-E svg, png or html)"};
  if (o.directed && p.colour.kind != paint_kind::across && p.colour.kind != paint_kind::down)
    p.idle[p.nidle++] = {"--gradient-dir", "--gradient"};
  p.span = p.laid ? p.l.span : 80 * p.cols;
  if (env.terminal > 0 && env.terminal < p.span && !o.termwidth && !f.pictured)
    p.narrow = env.terminal;
  return nullptr;
}

}  // namespace sobrel
