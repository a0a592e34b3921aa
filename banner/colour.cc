// colour.cc: the colours of the dots, their shades and their terminal codes.
#include "banner/colour.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sobrel {

// xterm's default palette (its resources color0 to color15).
const rgb named_rgb[16] = {
    {0x00, 0x00, 0x00}, {0xcd, 0x00, 0x00}, {0x00, 0xcd, 0x00}, {0xcd, 0xcd, 0x00},
    {0x00, 0x00, 0xee}, {0xcd, 0x00, 0xcd}, {0x00, 0xcd, 0xcd}, {0xe5, 0xe5, 0xe5},
    {0x7f, 0x7f, 0x7f}, {0xff, 0x00, 0x00}, {0x00, 0xff, 0x00}, {0xff, 0xff, 0x00},
    {0x5c, 0x5c, 0xff}, {0xff, 0x00, 0xff}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0xff},
};

namespace {

const char* const names[8] = {"black", "red",     "green", "yellow",
                              "blue",  "magenta", "cyan",  "white"};

struct css_colour {
  const char* name;
  rgb c;
};
#include "banner/css_names.inc"

// The CSS color of the n bytes at s, by a search of the table by name.
bool css_n(const char* s, std::size_t n, rgb& c) {
  int lo = 0, hi = sizeof css_names / sizeof *css_names - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    const char* name = css_names[mid].name;
    int cmp = std::strncmp(name, s, n);
    if (cmp == 0 && name[n] != '\0') cmp = 1;
    if (cmp == 0) {
      c = css_names[mid].c;
      return true;
    }
    if (cmp < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return false;
}

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number of the plain terminal colour named by the n bytes at s (0
// to 7), or -1.
int name_of(const char* s, std::size_t n) {
  for (int i = 0; i < 8; i++)
    if (std::strlen(names[i]) == n && std::strncmp(s, names[i], n) == 0) return i;
  return -1;
}

// The colour of n bytes at s, as colour_of reads it.
bool colour_n(const char* s, std::size_t n, rgb& c, int& named, rgb& in_picture) {
  if (n == 7 && s[0] == '#') {
    int v[6];
    for (int i = 0; i < 6; i++)
      if ((v[i] = hexdigit(s[i + 1])) < 0) return false;
    c = {static_cast<unsigned char>(v[0] * 16 + v[1]), static_cast<unsigned char>(v[2] * 16 + v[3]),
         static_cast<unsigned char>(v[4] * 16 + v[5])};
    in_picture = c;
    named = -1;
    return true;
  }
  if (n <= 7 || std::strncmp(s, "bright-", 7) != 0) {
    if (!css_n(s, n, in_picture)) return false;
    // The eight plain terminal names are CSS names too.
    named = name_of(s, n);
    c = named >= 0 ? named_rgb[named] : in_picture;
    return true;
  }
  // A bright- name, which CSS lacks: the terminal's colour everywhere.
  int i = name_of(s + 7, n - 7);
  if (i < 0) return false;
  named = 8 + i;
  c = in_picture = named_rgb[named];
  return true;
}

// The part of the way from a to b that k of m steps go, rounded.
unsigned char mix(unsigned char a, unsigned char b, int k, int m) {
  return static_cast<unsigned char>((a * (m - k) + b * k + m / 2) / m);
}

}  // namespace

bool colour_of(const char* s, rgb& c, int& named, rgb* in_picture) {
  rgb pic;
  if (!colour_n(s, std::strlen(s), c, named, pic)) return false;
  if (in_picture != nullptr) *in_picture = pic;
  return true;
}

bool gradient_of(const char* s, paint& p) {
  p.nstops = 0;
  for (const char* at = s;;) {
    const char* comma = std::strchr(at, ',');
    std::size_t n = comma != nullptr ? static_cast<std::size_t>(comma - at) : std::strlen(at);
    int named;
    if (p.nstops == stops_max ||
        !colour_n(at, n, p.stops[p.nstops], named, p.picture_stops[p.nstops]))
      return false;
    p.nstops++;
    if (comma == nullptr) break;
    at = comma + 1;
  }
  return p.nstops >= 2;
}

int shades(const paint& p) {
  switch (p.kind) {
    case paint_kind::none:
    case paint_kind::one:
      return 1;
    case paint_kind::across:
    case paint_kind::down:
      return gradient_levels;
    case paint_kind::rainbow:
      return rainbow_hues;
  }
  return 1;
}

rgb shade_rgb(const paint& p, int i) {
  switch (p.kind) {
    case paint_kind::none:
      return {0, 0, 0};
    case paint_kind::one:
      return p.stops[0];
    case paint_kind::across:
    case paint_kind::down: {
      // Level i of m lies in segment pos / m between two stops, pos % m
      // of the way along it.
      int m = gradient_levels - 1, pos = i * (p.nstops - 1), seg = pos / m, k = pos % m;
      if (seg >= p.nstops - 1) return p.stops[p.nstops - 1];
      const rgb &a = p.stops[seg], &b = p.stops[seg + 1];
      return {mix(a.r, b.r, k, m), mix(a.g, b.g, k, m), mix(a.b, b.b, k, m)};
    }
    case paint_kind::rainbow: {
      // The hue wheel at full saturation and value: six sectors of 255
      // steps, in each one of red, green and blue rising or falling.
      int h = i * 6 * 255 / rainbow_hues, f = h % 255;
      auto u = [](int v) { return static_cast<unsigned char>(v); };
      switch (h / 255) {
        case 0:
          return {255, u(f), 0};
        case 1:
          return {u(255 - f), 255, 0};
        case 2:
          return {0, 255, u(f)};
        case 3:
          return {0, u(255 - f), 255};
        case 4:
          return {u(f), 0, 255};
        default:
          return {255, 0, u(255 - f)};
      }
    }
  }
  std::abort();  // not a kind of paint
}

int shade_at(const paint& p, int x, int y, int w, int h) {
  int m = gradient_levels - 1;
  switch (p.kind) {
    case paint_kind::across:
      return w > 1 ? (x * m + (w - 1) / 2) / (w - 1) : 0;
    case paint_kind::down:
      return h > 1 ? (y * m + (h - 1) / 2) / (h - 1) : 0;
    case paint_kind::rainbow:
      return (x + y) % rainbow_hues;
    case paint_kind::none:
    case paint_kind::one:
      return 0;
  }
  std::abort();  // not a kind of paint
}

int nearest256(rgb c) {
  // The cube's six levels of each of red, green and blue, and the 24
  // grays from 8 to 238 in steps of 10.
  static constexpr int level[6] = {0, 95, 135, 175, 215, 255};
  auto cube = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; i++)
      if ((v - level[i]) * (v - level[i]) < (v - level[best]) * (v - level[best])) best = i;
    return best;
  };
  int r = cube(c.r), g = cube(c.g), b = cube(c.b);
  auto dist = [&](int R, int G, int B) {
    return (c.r - R) * (c.r - R) + (c.g - G) * (c.g - G) + (c.b - B) * (c.b - B);
  };
  int dcube = dist(level[r], level[g], level[b]);
  int mean = (c.r + c.g + c.b) / 3, k = mean < 8 ? 0 : mean > 238 ? 23 : (mean - 8 + 5) / 10;
  int gray = 8 + 10 * k;
  return dist(gray, gray, gray) < dcube ? 232 + k : 16 + 36 * r + 6 * g + b;
}

int sgr_ground(rgb c, int named, bool truecolor, char* s) {
  if (named >= 0) return std::snprintf(s, 20, "\x1b[%dm", named < 8 ? 40 + named : 100 + named - 8);
  if (truecolor) return std::snprintf(s, 20, "\x1b[48;2;%d;%d;%dm", c.r, c.g, c.b);
  return std::snprintf(s, 20, "\x1b[48;5;%dm", nearest256(c));
}

int sgr(const paint& p, int i, bool truecolor, char* s) {
  if (p.kind == paint_kind::one && p.named >= 0)
    return std::snprintf(s, 20, "\x1b[%dm", p.named < 8 ? 30 + p.named : 90 + p.named - 8);
  rgb c = shade_rgb(p, i);
  if (truecolor) return std::snprintf(s, 20, "\x1b[38;2;%d;%d;%dm", c.r, c.g, c.b);
  return std::snprintf(s, 20, "\x1b[38;5;%dm", nearest256(c));
}

}  // namespace sobrel
