// run.cc: a whole run of sobrel-utf8 over its command line, for main and for the web page.
#include "sobrel-utf8/run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "banner/cells.h"
#include "banner/colour.h"
#include "banner/dense.h"
#include "banner/kinsoku.h"
#include "banner/picture.h"
#include "base/grow.h"
#include "glyph/fonts.h"
#include "input/input.h"
#include "input/utf8.h"
#include "output/out.h"
#include "output/png.h"
#include "sobrel-utf8/cmdline.h"
#include "sobrel-utf8/draw.h"
#include "sobrel-utf8/figlet.h"
#include "sobrel-utf8/options.h"
#include "sobrel-utf8/plan.h"
#include "text/quote.h"
#include "utf8/codec.h"
#include "utf8/reader.h"
#include "utf8/tables.h"

#ifndef SOBREL_VERSION
#define SOBREL_VERSION "unknown"
#endif

namespace sobrel {
namespace {

// The characters that code page 932 lacks are each named up to this
// bound, the rest only counted and the count said once at the end: a
// text full of them would otherwise write many times its own size to
// standard error.
constexpr long long lacking_max = 20;

// Whether cp shows as itself in a message: not a control, nor a format
// character that is invisible or turns the direction of the text, which
// would hide or scramble the rest of the line.
bool shown(char32_t cp) {
  return !((cp >= 0x80 && cp < 0xa0) || cp == 0xad || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x206f) || cp == 0xfeff ||
           (cp >= 0xfff9 && cp <= 0xfffb));
}

// The report of a character that code page 932 lacks, at its line and
// byte offset: the character itself beside its number, in UTF-8, where
// it shows.
void lacking_at(char32_t cp, long long line, long long offset) {
  auto& r = *state_of<run_state>;
  r.status = 1;
  if (++r.lacked > lacking_max) return;
  unsigned char s[4];
  int n = encode_utf8(cp, s);
  if (shown(cp))
    note(
        "%s: %s: line %lld (byte offset %lld): U+%04X \"%.*s\" is not in code page 932; "
        "drawn as \xe3\x80\x93\n",
        me, r.name, line, offset, static_cast<unsigned>(cp), n, s);
  else
    note(
        "%s: %s: line %lld (byte offset %lld): U+%04X is not in code page 932; drawn as "
        "\xe3\x80\x93\n",
        me, r.name, line, offset, static_cast<unsigned>(cp));
}

// The reader's report, of the character where it stands.
void lacking(char32_t cp) {
  const auto& rd = *state_of<reader_state>;
  lacking_at(cp, rd.in_line, rd.in_offset);
}

void quiet(char32_t) {}
void quiet_at(char32_t, long long, long long) {}

// The first pass over the open input, FILE or standard input, as it is
// read: each piece is measured, and held as text when hold is true (the
// input cannot be read a second time), the text's own size and never the
// picture's. It ends once the picture no longer fits, since the rest
// could only make it larger, and cut is then true; a file read again
// ends where its text stops. Returns 0 or an errno.
int measure_input(const blocks& b, bool hold, unsigned char*& text, long& n, bool& cut) {
  const auto& ps = *state_of<picture_state>;
  long room = 0;
  text = nullptr;
  n = 0;
  cut = false;
  picture_text(nullptr, 0);
  bool first = true;
  for (;;) {
    int e = 0;
    long k = 0;
    if (!grow(text, room, n + 1, 1L << 16))
      e = ENOMEM;
    else if ((k = read_input(text + n, room - n)) < 0)
      e = errno ? errno : EIO;
    if (e != 0) {
      std::free(text);
      text = nullptr;
      return e;
    }
    // The picture's name is of its text's first bytes.
    if (n == 0 && first) picture_text(text, k);
    first = false;
    read_utf8_text(text + n, k, b.draw, k == 0);
    if (k == 0) return 0;
    if (ps.over) {
      cut = true;
      return 0;
    }
    if (hold)
      n += k;
    else if (state_of<reader_state>->stopped != stop::none)
      return 0;
  }
}

// Starts the blocks empty; false when there is no memory for them.
bool start_blocks(const blocks& b) {
  if (!b.fonts) {
    empty();
    return true;
  }
  if (mkfontblocks(b.text, static_cast<int>(std::strlen(b.text)), b.cols, b.shape)) return true;
  note("%s: no memory for the blocks of the fonts\n", me);
  return false;
}

// The whole of the open input, read as it comes, into text (n bytes, to
// be freed); 0 or an errno.
int read_all(unsigned char*& text, long& n) {
  long room = 0;
  for (n = 0;;) {
    if (!grow(text, room, n + (1L << 16), 1L << 16)) return ENOMEM;
    long k = read_input(text + n, room - n);
    if (k < 0) return errno ? errno : EIO;
    if (k == 0) return 0;
    n += k;
  }
}

// Whether the run's source draws cp: a font of -f, the built-in font or
// the fallback of the system.
bool source_draws(char32_t cp) {
  if (cp932_of(cp) < cp932_dropped) return true;
  for (int i = 0; i < state_of<draw_state>->how.chain; i++) {
    cell g;
    if (font_glyph(i, cp, g) == 1) return true;
  }
  return has_fallback(cp);
}

// What was read before the end or a fault is drawn and written.
void end_blocks(const blocks& b) {
  if (b.fonts)
    cells_end();
  else
    finish();
}

// The text once through the blocks: from memory, or from the open input.
// Returns 0 or an errno.
int pass(const blocks& b, const unsigned char* text, long n) {
  if (text != nullptr) {
    read_utf8_text(text, n, b.draw);
    return 0;
  }
  int e = read_utf8(b.draw);
  close_input();
  return e;
}

// Why a file on disk read again for a picture is refused, or reported
// after it: its second reading would not give, or did not give, the text
// that the first measured.
constexpr char changed[] = "changed after its picture was measured";

// Why a picture of w by h dots at scale does not fit, or nullptr; at
// least that large when the first pass was cut short.
const char* too_large(picture f, const char* name, long long scale, long w, long long h, bool cut) {
  static char why[160];
  long long most = picture_max(f);
  if (picture_fits(f, static_cast<int>(scale), w, h)) return nullptr;
  const char* least = cut ? "at least " : "";
  if (w * scale > most || h * scale > most)
    std::snprintf(why, sizeof why,
                  "the picture would be %s%lld by %lld pixels; %s takes at most %lld a side", least,
                  static_cast<long long>(w) * scale, h * scale, name, most);
  else
    std::snprintf(why, sizeof why,
                  "the picture would be %s%lld by %lld pixels; %s takes at most %lld in all", least,
                  static_cast<long long>(w) * scale, h * scale, name, picture_pixels_max);
  return why;
}

// Draws the text as a picture: a first pass counts its rows, and the
// second writes them. False after a message that ends the run before
// the picture starts; rerr gets the errno of a failed read of the second
// pass.
bool draw_picture(const options& o, const plan& p, const blocks& b, const char* text, long size,
                  int& rerr) {
  auto& r = *state_of<run_state>;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  unsigned char* held = nullptr;
  // Standard input, and a FILE that is a pipe or a FIFO, cannot be read a
  // second time: they are held as text. A file on disk is opened again.
  bool again = o.file != nullptr && !state_of<input_state>->live;
  const auto& rd = *state_of<reader_state>;
  input_id first{};
  bool known = again && identify_input(first);
  std::size_t chr = std::strlen(p.chr);
  mklayout(p.chr, chr, p.cols, p.l);
  mkmeasure(p.l, p.pic, static_cast<int>(o.scale));
  // The first pass reports nothing: the second reports what it meets.
  start_text(quiet);
  state_of<draw_state>->how.lacking = quiet_at;
  if (!start_blocks(b)) {
    if (text == nullptr) close_input();
    return false;
  }
  // A text in memory is measured whole. Input is measured as it is read,
  // not at all when even its smallest picture is too large, and only
  // until the picture is, so that an endless one is refused too.
  bool cut = false;
  if (text != nullptr) {
    picture_text(t, size);
    read_utf8_text(t, size, b.draw);
  } else {
    int e = 0;
    if (state_of<picture_state>->over)
      cut = true;
    else
      e = measure_input(b, !again, held, size, cut);
    close_input();
    if (e != 0) {
      complain(r.name, std::strerror(e));
      return false;
    }
    // A file read again kept no text: its buffer held one piece at a time.
    // Where its text ended, or stopped, is where the second pass must end.
    if (again) {
      std::free(held);
      held = nullptr;
    } else {
      t = held;
    }
  }
  end_blocks(b);
  state_of<draw_state>->how.lacking = lacking_at;
  long w;
  long long h;
  measured(w, h);
  // A picture that fits its text is placed in its longest line, with a
  // clear dot around it.
  int margin = p.fit ? 1 : 0;
  layout placed = p.l;
  if (p.fit) placed.span = static_cast<int>(w);
  if (const char* why =
          too_large(p.pic, format_of(o.fmt).name, o.scale, w + 2L * margin, h + margin, cut)) {
    std::free(held);
    complain(why, "");
    return false;
  }
  // A file on disk is opened again before anything is written: as another
  // file under its name, or of another size, it would not give the
  // picture measured.
  long long offset = rd.in_offset;
  stop stopped = rd.stopped;
  if (again) {
    if (int e = open_input(o.file); e != 0) {
      complain(r.name, std::strerror(e));
      return false;
    }
    input_id now;
    if (known && (!identify_input(now) || now.dev != first.dev || now.ino != first.ino ||
                  now.size != first.size)) {
      close_input();
      complain(r.name, changed);
      return false;
    }
  }
  mklayout(p.chr, chr, p.cols, p.l);
  if (const char* why = mkpicture(p.pic, w, h, static_cast<int>(o.scale), p.colour,
                                  o.filled ? &o.background : nullptr, placed, margin)) {
    std::free(held);
    if (again) close_input();
    complain(why, "");
    return false;
  }
  start_text(lacking);
  if (!start_blocks(b)) {
    std::free(held);
    if (again) close_input();
    end_picture();
    return false;
  }
  rerr = pass(b, t, size);
  end_blocks(b);
  bool ok = end_picture();
  if (!ok) {
    complain("png", state_of<picture_state>->picture_why);
    r.status = 1;
  }
  // The same file of the same size may still have changed in place, or
  // while it was read: its text then ends elsewhere, or its picture has
  // other rows. A read or a write that failed is reported as itself.
  if (again && ok && rerr == 0 && state_of<out_state>->werr == 0 &&
      (rd.in_offset != offset || rd.stopped != stopped || state_of<picture_state>->misfit)) {
    complain(r.name, changed);
    r.status = 1;
  }
  std::free(held);
  return true;
}

// Writes one line of the list of fonts.
void put_line(const char* line) { put(line); }

// The blocks of the fonts of -f: as many rows as the tallest font of the
// chain, on the lowest baseline of them, as wide in dots as the layout's
// glyph columns, or the ten of sobrel's block. The built-in font's alone
// (-k, --spacing) are its sixteen rows, fourteen above the baseline; their
// glyphs have any width, so a layout's blocks are as wide as the dots of
// its width, of gcols columns eight, up to the most a block holds.
cells_shape cells_of(const plan& p) {
  const layout& l = p.l;
  bool laid = p.laid;
  int above = p.from == source::fonts ? 0 : 14, below = p.from == source::fonts ? 0 : 2;
  for (int i = 0; p.from == source::fonts && i < font_count(); i++) {
    int rows, base;
    font_metrics(i, rows, base);
    if (base > above) above = base;
    if (rows - base > below) below = rows - base;
  }
  cells_shape s{};
  s.rows = above + below;
  s.base = above;
  s.room = (laid ? l.cols : sobrel::cols) * 8;
  if (laid && p.fitted) {
    long dots = p.capped || l.span <= 0 ? cells_room_max : static_cast<long>(l.span) * 8 / p.gcols;
    s.room = static_cast<int>(dots < cells_room_max ? dots : cells_room_max);
  }
  s.span = laid ? l.span : 80 * p.cols;
  s.align = laid ? l.align : 'l';
  s.hold = laid;
  s.kinsoku = laid && l.kinsoku;
  s.lines = laid && l.lines;
  // The layout's blocks, or sobrel's of mklines, are made before them.
  s.lined = true;
  s.gap = p.gap;
  return s;
}

// The fonts of -f are opened before the text, so that a bad one stops
// the run before anything is drawn; the drawing of the characters is set
// for them, or for the built-in font alone. False after a message.
bool open_source(const options& o, const plan& p) {
  if (p.from == source::builtin) {
    state_of<draw_state>->how = drawing{0, 16, p.fallback, lacking_at, p.kern};
    return true;
  }
  forget_drawn();
  if (const char* why = open_fonts(o.fonts, o.size)) {
    note("%s: %s\n", me, why);
    return false;
  }
  int rows, base;
  font_metrics(0, rows, base);
  state_of<draw_state>->how = drawing{font_count(), rows, p.fallback, lacking_at, p.kern};
  return true;
}

// Opens the text: the -m texts, which are in memory, or FILE or
// standard input. False after a message.
bool open_text(const options& o) {
  auto& r = *state_of<run_state>;
  if (o.message != nullptr) {
    r.name = "message";
    return true;
  }
  if (o.file != nullptr) r.name = quote(o.file);
  if (int e = open_input(o.file); e != 0) {
    complain(r.name, std::strerror(e));
    if (e == ENOENT)
      note(
          "%s: text can also come as an argument, or on standard input: %s -m "
          "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf, or echo "
          "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf | %s\n",  // こんにちは
          me, me, me);
    return false;
  }
  // Output appended to its own input would be read again, without end;
  // so would a warning about the text.
  if (input_is_output()) {
    close_input();
    complain(r.name, "input file is output file");
    return false;
  }
  return true;
}

// Makes the blocks of text of the plan's sink, before the text.
void make_text_sink(const options& o, const plan& p) {
  std::size_t chr = std::strlen(p.chr);
  switch (p.to) {
    case sink::lines:
      mklines(p.chr, chr, p.cols);
      break;
    case sink::layout:
      mklayout(p.chr, chr, p.cols, p.l);
      break;
    case sink::cells:
      mklayout(p.chr, chr, p.cols, p.l);
      mkcells(o.px, p.chr, static_cast<int>(chr), p.cols, o.wide, p.colour, p.truecolor, p.l);
      break;
    case sink::picture:
      break;  // draw_picture makes its own
  }
}

// Why the reader stopped, for its report.
const char* stop_why(stop s) {
  switch (s) {
    case stop::none:
      break;
    case stop::invalid:
      return "not valid UTF-8";
    case stop::cut:
      return "a character cut short at the end";
  }
  return nullptr;
}

// The reports at the end of a drawing: what was cut, broken, lacked or
// failed. Returns the run's status.
int report(const plan& p, int rerr) {
  auto& r = *state_of<run_state>;
  r.status = end(r.status);
  if (state_of<draw_state>->font_failed) r.status = 1;
  if (too_wide)
    note("%s: a glyph is wider than the width of %d column%s; drawn alone\n", me, p.l.span,
         p.l.span == 1 ? "" : "s");
  // A block breaks at cols_max when the width holds more; at a width of
  // cols_max itself the break is the width's, and nothing is cut.
  if (too_long && p.capped)
    note("%s: %s: a line is wider than a block of %d glyph columns; broken there\n", me, r.name,
         cols_max);
  if (long long more = r.lacked - lacking_max; more > 0)
    note("%s: %s: %lld more character%s not in code page 932 drawn as \xe3\x80\x93\n", me, r.name,
         more, more == 1 ? "" : "s");
  const auto& rd = *state_of<reader_state>;
  if (const char* why = stop_why(rd.stopped)) {
    note("%s: %s: line %lld (byte offset %lld): %s; Shift_JIS text is for sobrel\n", me, r.name,
         rd.in_line, rd.in_offset, why);
    r.status = 1;
  } else if (rerr != 0) {
    complain(r.name, std::strerror(rerr));
    r.status = 1;
  }
  return r.status;
}

// A command line refused: the usage, then why.
int refused(const char* why) {
  // A value of an option that is not one is said alone: the usage lines
  // are of the command line's shape.
  if (std::strncmp(why, "invalid ", 8) != 0) message(usage);
  complain(why, "");
  return 1;
}

// What the options ask for in place of a banner: the help, the formats,
// the version or the fonts; the run's status, or -1 when they ask for a
// banner.
int answer(const options& o) {
  if (o.help) {
    put(usage);
    put(help());
    return end(0);
  }
  if (o.list) {
    for (const format_row& f : formats)
      if (f.fmt != format::png || png_built) {
        put(f.name);
        put("\n");
      }
    return end(0);
  }
  if (o.version) {
    put(me);
    put(" (sobrel) " SOBREL_VERSION "\n");
    return end(0);
  }
  if (o.list_fonts) {
    if (const char* why = list_fonts(put_line)) {
      note("%s: %s\n", me, why);
      return 1;
    }
    return end(0);
  }
  return -1;
}

// The blocks of the plan's source: without -f the built-in font's, and
// a character it lacks from the fallback, when one has it; with -f, -k or
// --spacing the blocks of any height and width, through a chain of the
// fonts of -f or of none.
blocks blocks_of(const plan& p) {
  blocks b{p.from == source::fonts || p.fitted, cells_of(p), p.chr, p.cols, walk};
  if (b.fonts) {
    own_chars(has_fallback, true);
    b.draw = draw_fonts;
  } else if (p.fallback) {
    own_chars(has_fallback, false);
    b.draw = draw_fallen;
  }
  return b;
}

// Draws the text in text, once through. False when there is no memory
// for the blocks; rerr gets the errno of a failed read.
bool draw_text(const options& o, const plan& p, const blocks& b, int& rerr) {
  make_text_sink(o, p);
  if (!start_blocks(b)) return false;
  start_text(lacking);
  if (o.message != nullptr) {
    read_utf8_text(reinterpret_cast<const unsigned char*>(o.message),
                   static_cast<long>(std::strlen(o.message)), b.draw);
  } else {
    rerr = read_utf8(b.draw);
    close_input();
  }
  // What was read before the fault is drawn and written first.
  end_blocks(b);
  return true;
}

// The run's glyphs as a FIGlet or TOIlet font, of the characters of the
// text (n bytes at text), or of code page 932 without one. Returns the
// run's status.
int write_font(const options& o, const plan& p, const blocks& b, const unsigned char* text,
               long n) {
  auto& f = *state_of<figlet_state>;
  free_figlet(f);
  if (!figlet_chars(f, text, n, source_draws)) {
    free_figlet(f);
    complain("FIGlet font", std::strerror(ENOMEM));
    return end(1);
  }
  make_text_sink(o, p);
  if (!start_blocks(b)) return 1;
  start_text(lacking);
  static char made_by[200], source[200];
  const char* form = pixel_forms[static_cast<int>(o.px)].name;
  if (o.px == pixels::dot)
    std::snprintf(made_by, sizeof made_by, "In the form -p dot, a set dot %s.", quote(p.chr));
  else
    std::snprintf(made_by, sizeof made_by, "In the form -p %s%s.", form,
                  o.wide ? " --ambiguous=wide" : "");
  if (o.fonts != nullptr)
    std::snprintf(source, sizeof source,
                  "Glyphs of the fonts %s, each under its own licence, and of the built-in font.",
                  quote(o.fonts));
  else
    std::snprintf(source, sizeof source,
                  "Glyphs of the built-in 16-dot font: Shinonome, jiskan16 and others, public "
                  "domain (efont f16: BSD-3-Clause).");
  int rows = b.fonts ? b.shape.rows : 16, base = b.fonts ? b.shape.base : 14;
  start_figlet(o, p.chr, rows, base, made_by, source);
  read_utf8_text(f.text, f.text_len, b.draw, true);
  end_blocks(b);
  bool ok = end_figlet();
  free_figlet(f);
  return ok ? report(p, 0) : end(1);
}

// All of a run before its text, over the command line in env: the
// options parsed and answered, or planned, and the plan's source and text
// opened. Returns -1 when the text comes next, else the run's status.
int begin(int argc, char** argv, const environment& env) {
  auto& r = *state_of<run_state>;
  me = "sobrel-utf8";
  utf8_output();
  if (const char* why = utf8_cmdline(argc, argv)) return refused(why);
  if (const char* why = parse(argc, argv, r.o)) return refused(why);
  if (int s = answer(r.o); s >= 0) return s;
  // The options are well formed; what they ask for is refused alone.
  if (const char* why = make_plan(r.o, env, r.p)) {
    complain(why, "");
    return 1;
  }
  if (!open_source(r.o, r.p) || !open_text(r.o)) return 1;
  for (int i = 0; i < r.p.nidle; i++)
    note("%s: %s has no effect without %s\n", me, r.p.idle[i].name, r.p.idle[i].needs);
  if (r.p.narrow > 0)
    note("%s: the terminal is %d column%s wide; the banner's rows need %d; -t fits them to it\n",
         me, r.p.narrow, r.p.narrow == 1 ? "" : "s", r.p.span);
  grow_pipe();
  if (r.p.laid && r.p.l.kinsoku) mkkinsoku(cp932_of);
  r.b = blocks_of(r.p);
  return -1;
}

// The run over the command line in env: begun, its text passed through
// the plan's sink, and reported on.
int run_options(int argc, char** argv, const environment& env) {
  if (int s = begin(argc, argv, env); s >= 0) return s;
  auto& r = *state_of<run_state>;
  int rerr = 0;
  if (r.o.figlet != figlet_kind::none) {
    // The characters of a text, or without one all of code page 932.
    const auto* text = reinterpret_cast<const unsigned char*>(r.o.message);
    long n = text != nullptr ? static_cast<long>(std::strlen(r.o.message)) : 0;
    unsigned char* read = nullptr;
    if (text == nullptr && r.o.file != nullptr) {
      rerr = read_all(read, n);
      close_input();
      if (rerr != 0) {
        std::free(read);
        complain(r.name, std::strerror(rerr));
        return end(1);
      }
      text = read;
    }
    int s = write_font(r.o, r.p, r.b, text, n);
    std::free(read);
    return s;
  }
  if (r.p.to == sink::picture) {
    long n = r.o.message != nullptr ? static_cast<long>(std::strlen(r.o.message)) : 0;
    bool drawn = draw_picture(r.o, r.p, r.b, r.o.message, n, rerr);
    if (!drawn) return end(1);
  } else if (!draw_text(r.o, r.p, r.b, rerr)) {
    return 1;
  }
  return report(r.p, rerr);
}

// Appends n bytes at p to the text held for a picture; false without
// memory for them.
bool hold(const unsigned char* p, long n) {
  auto& r = *state_of<run_state>;
  if (!grow(r.held, r.held_size, r.held_len + n, 1L << 12)) return false;
  std::memcpy(r.held + r.held_len, p, static_cast<std::size_t>(n));
  r.held_len += n;
  return true;
}

}  // namespace

environment this_environment() {
  environment env;
  env.columns = std::getenv("COLUMNS");
  env.terminal = terminal_columns();
  env.tty = tty_columns;
  env.colorterm = std::getenv("COLORTERM");
  env.no_color = std::getenv("NO_COLOR");
  return env;
}

int run_in(int argc, char** argv, const environment& env) {
  own_chars(nullptr, false);
  free_run(*state_of<run_state>);
  return run_options(argc, argv, env);
}

int start_fed(int argc, char** argv, const environment& env) {
  own_chars(nullptr, false);
  free_run(*state_of<run_state>);
  if (int s = begin(argc, argv, env); s >= 0) return s;
  auto& r = *state_of<run_state>;
  // A picture is drawn from the whole text, twice, when it ends, and a
  // font of its characters once they are all known.
  if (r.p.to == sink::picture || r.o.figlet != figlet_kind::none) return -1;
  make_text_sink(r.o, r.p);
  if (!start_blocks(r.b)) return 1;
  start_text(lacking);
  return -1;
}

void feed(const unsigned char* p, long n) {
  auto& r = *state_of<run_state>;
  if (r.p.to != sink::picture && r.o.figlet == figlet_kind::none)
    read_utf8_text(p, n, r.b.draw, false);
  else if (!r.no_memory && !hold(p, n))
    r.no_memory = true;
}

int end_fed() {
  auto& r = *state_of<run_state>;
  // The text ends as -m's does, in the line end of its -m "".
  const auto* m = reinterpret_cast<const unsigned char*>(r.o.message);
  long n = static_cast<long>(std::strlen(r.o.message));
  if (r.p.to != sink::picture && r.o.figlet == figlet_kind::none) {
    read_utf8_text(m, n, r.b.draw, true);
    end_blocks(r.b);
    r.drawn = true;
    return report(r.p, 0);
  }
  if (r.no_memory || !hold(m, n)) {
    complain(r.name, std::strerror(ENOMEM));
    return end(1);
  }
  if (r.o.figlet != figlet_kind::none) {
    int s = write_font(r.o, r.p, r.b, r.held, r.held_len);
    std::free(r.held);
    r.held = nullptr;
    r.held_len = r.held_size = 0;
    r.drawn = s == 0;
    return s;
  }
  int rerr = 0;
  bool drawn = draw_picture(r.o, r.p, r.b, reinterpret_cast<const char*>(r.held), r.held_len, rerr);
  std::free(r.held);
  r.held = nullptr;
  r.held_len = r.held_size = 0;
  if (!drawn) return end(1);
  r.drawn = true;
  return report(r.p, rerr);
}

void free_run(run_state& r) {
  std::free(r.held);
  std::free(r.o.message);
  r = run_state{};
}

int run(int argc, char** argv) {
  // The command's own output: a library's goes to its caller.
  environment env = this_environment();
  env.out_terminal = output_is_terminal();
  return run_in(argc, argv, env);
}

}  // namespace sobrel
