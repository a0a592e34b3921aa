// figlet.cc: the glyphs of a run written as a FIGlet or TOIlet font (figlet.h).
#include "sobrel-utf8/figlet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "banner/banner.h"
#include "banner/dense.h"
#include "base/grow.h"
#include "output/out.h"
#include "utf8/codec.h"
#include "utf8/tables.h"

namespace sobrel {

namespace {

// The characters every FIGlet font has, in this order: the printable
// ASCII characters, then Ä Ö Ü ä ö ü ß.
constexpr char32_t german[7] = {0xc4, 0xd6, 0xdc, 0xe4, 0xf6, 0xfc, 0xdf};
constexpr long required = 95 + 7;

char32_t required_cp(long i) { return i < 95 ? static_cast<char32_t>(0x20 + i) : german[i - 95]; }

bool is_required(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7e) return true;
  for (char32_t g : german)
    if (g == cp) return true;
  return false;
}

// Whether cp can be a glyph of its own: a character that takes room on a
// line, not a control, a mark or a format character.
bool printable(char32_t cp) {
  return cp >= 0x20 && cp != 0x7f && !(cp >= 0x80 && cp < 0xa0) && !invisible(cp) &&
         !(cp >= 0xd800 && cp < 0xe000) && cp <= 0x10ffff;
}

bool append(char*& buf, long& len, long& size, const char* s, long n) {
  if (!grow(buf, size, len + n, 1L << 16)) return false;
  std::memcpy(buf + len, s, static_cast<std::size_t>(n));
  len += n;
  return true;
}

bool add_char(figlet_state& f, char32_t cp, bool drawn) {
  if (!grow(f.cps, f.cps_room, f.ncps + 1, 256L) || !grow(f.drawn, f.drawn_room, f.ncps + 1, 256L))
    return false;
  f.cps[f.ncps] = cp;
  f.drawn[f.ncps++] = drawn;
  if (!drawn) return true;
  unsigned char u[5];
  int k = encode_utf8(cp, u);
  u[k++] = '\n';
  char* t = reinterpret_cast<char*>(f.text);
  bool ok = append(t, f.text_len, f.text_size, reinterpret_cast<const char*>(u), k);
  f.text = reinterpret_cast<unsigned char*>(t);
  return ok;
}

// The glyph of the next character that the blocks do not draw: as many
// empty rows as the font's, where every font must have the character.
bool put_empty(figlet_state& f) {
  const char end[3] = {f.endmark, f.endmark, '\n'};
  for (int r = 0; r < f.height; r++)
    if (!append(f.body, f.body_len, f.body_size, r + 1 < f.height ? end + 1 : end,
                r + 1 < f.height ? 2 : 3))
      return false;
  return true;
}

// The code tag of a character beyond the required ones: its code, and its
// code point and the character itself as the tag's comment.
bool put_tag(figlet_state& f, char32_t cp) {
  char tag[40];
  unsigned char u[4];
  int k = encode_utf8(cp, u);
  int n = std::snprintf(tag, sizeof tag, "0x%04X  U+%04X %.*s\n", static_cast<unsigned>(cp),
                        static_cast<unsigned>(cp), k, reinterpret_cast<char*>(u));
  f.tagged++;
  return append(f.body, f.body_len, f.body_size, tag, n);
}

// The glyphs of the characters up to the next drawn one that the blocks
// do not draw; false without memory.
bool skip_undrawn(figlet_state& f) {
  for (; f.next < f.ncps && !f.drawn[f.next]; f.next++) {
    if (!is_required(f.cps[f.next])) continue;
    if (!put_empty(f)) return false;
  }
  return true;
}

// The blocks' writer: the block is the glyph of the next drawn character,
// its cells turned to rows of the font with the dense forms' texts (those
// of mkcells), every row as wide as the block's cells.
void put_glyph(const unsigned char* bits, int, int dots, int height, bool) {
  auto& f = *state_of<figlet_state>;
  const auto& ds = *state_of<dense_state>;
  if (height == 0 || f.no_memory) return;  // a line end alone
  if (!skip_undrawn(f) || f.next >= f.ncps) {
    f.no_memory = f.next < f.ncps;
    return;
  }
  char32_t cp = f.cps[f.next++];
  if (!is_required(cp) && !put_tag(f, cp)) f.no_memory = true;
  int across = (dots + ds.cw - 1) / ds.cw, down = (height + ds.ch - 1) / ds.ch;
  for (int y = 0; y < down && !f.no_memory; y++) {
    long start = f.body_len;
    for (int x = 0; x < across; x++) {
      int pat = 0;
      for (int dy = 0; dy < ds.ch; dy++)
        for (int dx = 0; dx < ds.cw; dx++) {
          int c = x * ds.cw + dx, r = y * ds.ch + dy;
          if (c < dots && r < height && (bits[(c / 8) * height + r] & (0x80 >> (c % 8))))
            pat |= 1 << (dy * ds.cw + dx);
        }
      if (!append(f.body, f.body_len, f.body_size, ds.cell_text[pat], ds.cell_len[pat]))
        f.no_memory = true;
    }
    if (f.body_len - start > f.longest) f.longest = f.body_len - start;
    const char end[3] = {f.endmark, f.endmark, '\n'};
    bool last = y + 1 == down;
    if (!append(f.body, f.body_len, f.body_size, last ? end : end + 1, last ? 3 : 2))
      f.no_memory = true;
  }
}

// The first of candidates that is not a byte of set, for the endmark and
// the hardblank, which no glyph's row may hold.
char not_in(const char* candidates, const char* set, char other) {
  for (const char* c = candidates; *c != '\0'; c++)
    if (std::strchr(set, *c) == nullptr && *c != other) return *c;
  return '\x7f';
}

}  // namespace

bool figlet_chars(figlet_state& f, const unsigned char* text, long n, bool (*drawn)(char32_t cp)) {
  for (long i = 0; i < required; i++) {
    char32_t cp = required_cp(i);
    if (!add_char(f, cp, drawn(cp))) return false;
  }
  // The other characters by code: those of the text, or of code page 932.
  unsigned char* seen = nullptr;
  if (text != nullptr) {
    seen = static_cast<unsigned char*>(std::calloc(0x110000 / 8, 1));
    if (seen == nullptr) return false;
    for (long i = 0; i < n;) {
      utf8_char u = decode_utf8(text + i, n - i);
      if (u.len <= 0) {
        i++;
        continue;
      }
      if (u.cp < 0x110000)
        seen[u.cp / 8] = static_cast<unsigned char>(seen[u.cp / 8] | 1 << (u.cp % 8));
      i += u.len;
    }
  }
  bool ok = true;
  for (char32_t cp = 0x80; cp < 0x110000 && ok; cp++) {
    if (text != nullptr ? !(seen[cp / 8] >> (cp % 8) & 1) : cp932_of(cp) >= cp932_dropped) continue;
    if (is_required(cp) || !printable(cp) || !drawn(cp)) continue;
    ok = add_char(f, cp, true);
  }
  std::free(seen);
  return ok;
}

bool start_figlet(const options& o, const char* set, int rows, int base, const char* made_by,
                  const char* source) {
  auto& f = *state_of<figlet_state>;
  const auto& ds = *state_of<dense_state>;
  f.kind = o.figlet;
  f.height = (rows + ds.ch - 1) / ds.ch;
  f.base = (base + ds.ch - 1) / ds.ch;
  f.next = 0;
  f.made_by = made_by;
  f.source = source;
  f.endmark = not_in("@#|!", set, 0);
  f.hardblank = not_in("$%&~^", set, f.endmark);
  draw_block = put_glyph;
  return true;
}

bool end_figlet() {
  auto& f = *state_of<figlet_state>;
  if (!f.no_memory && !skip_undrawn(f)) f.no_memory = true;
  if (f.no_memory) {
    complain("FIGlet font", "not enough memory");
    return false;
  }
  const char* comments[] = {
      "Made by sobrel-utf8, from its banner letters:",
      f.made_by,
      f.source,
      "Each glyph is the rows sobrel-utf8 -w 0 draws of the character, in full width.",
  };
  int ncomments = sizeof comments / sizeof *comments;
  char head[160];
  int n = std::snprintf(head, sizeof head, "%s%c %d %d %ld -1 %d 0 0 %ld\n",
                        f.kind == figlet_kind::tlf ? "tlf2a" : "flf2a", f.hardblank, f.height,
                        f.base, f.longest + 2, ncomments, f.tagged);
  char* p = ready(0, n);
  std::memcpy(p, head, static_cast<std::size_t>(n));
  hi = ready(n, 0);
  for (const char* c : comments) {
    put(c);
    put("\n");
  }
  for (long at = 0; at < f.body_len;) {
    long k = f.body_len - at < obuf_size / 2 ? f.body_len - at : obuf_size / 2;
    p = ready(0, k);
    std::memcpy(p, f.body + at, static_cast<std::size_t>(k));
    hi = ready(k, 0);
    at += k;
  }
  return true;
}

void free_figlet(figlet_state& s) {
  std::free(s.cps);
  std::free(s.drawn);
  std::free(s.text);
  std::free(s.body);
  s = figlet_state{};
}

}  // namespace sobrel
