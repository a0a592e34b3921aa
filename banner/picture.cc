// picture.cc: a layout's blocks as SVG, PNG or HTML, and the first pass that measures them.
#include "banner/picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "banner/variants.h"
#include "output/out.h"
#include "output/png.h"

namespace sobrel {

namespace {

// The width of the picture so far: its widest row, and at least the span.
long width_of(const picture_state& ps) {
  return ps.widest > ps.place.span ? ps.widest : ps.place.span;
}

void count(const unsigned char*, int, int across, int height, bool ends_line) {
  auto& ps = *state_of<picture_state>;
  long used = across + block_pad(across, ps.place.span, ps.place.align);
  // A line end alone (height 0) takes no width.
  if (height > 0 && used > ps.widest) ps.widest = used;
  ps.tall += height + (ends_line ? 1 : 0);
  if (!ps.over) ps.over = !picture_fits(ps.kind, ps.scale, width_of(ps), ps.tall);
}

void text(const char* s) {
  long n = static_cast<long>(std::strlen(s));
  char* p = ready(0, n);
  std::memcpy(p, s, n);
  hi = ready(n, block_room);
}

void colour_text(char* s, rgb c) { std::snprintf(s, 8, "#%02x%02x%02x", c.r, c.g, c.b); }

// The row y of the picture in SVG: each run of set dots of one shade a
// rectangle of the path of that shade, a path for each run of shades.
void svg_row(long long y) {
  auto& ps = *state_of<picture_state>;
  const unsigned char* dots = ps.dots;
  long wide = ps.wide;
  char buf[96];
  int open = 0;  // the shade of the open path, plus one
  for (long x = 0; x < wide;) {
    int s = dots[x];
    long n = 1;
    while (x + n < wide && dots[x + n] == s) n++;
    if (s != 0) {
      if (s != open) {
        if (open != 0) text("\"/>\n");
        char c[8];
        colour_text(c, shade_rgb(ps.colours, s - 1));
        std::snprintf(buf, sizeof buf, "<path fill=\"%s\" d=\"", c);
        text(buf);
        open = s;
      }
      std::snprintf(buf, sizeof buf, "M%ld %lldh%ldv1h-%ldz", x, y, n, n);
      text(buf);
    }
    x += n;
  }
  if (open != 0) text("\"/>\n");
}

// The fields its loop reads are in locals: a store to the row of pixels
// might be to the state, and would have them read again after it.
bool png_dots_row() {
  auto& ps = *state_of<picture_state>;
  const unsigned char* dots = ps.dots;
  unsigned char* pixels = ps.pixels;
  long wide = ps.wide;
  int scale = ps.scale, depth = ps.depth;
  std::memset(pixels, 0, ps.pixel_bytes);
  for (long x = 0; x < wide; x++) {
    if (dots[x] == 0) continue;
    for (long px = x * scale; px < (x + 1) * scale; px++) {
      if (depth == 1)
        pixels[px / 8] |= static_cast<unsigned char>(0x80 >> (px % 8));
      else
        pixels[px] = dots[x];
    }
  }
  for (int i = 0; i < scale; i++)
    if (!png_row(pixels)) {
      ps.picture_why = state_of<png_state>->png_why;
      return false;
    }
  hi = ready(0, block_room);
  return true;
}

// Writes the row in dots now, unless the picture is already full (the
// text grew between the passes).
void put_row(long long y) {
  auto& ps = *state_of<picture_state>;
  if (y >= ps.high) ps.misfit = true;
  if (y >= ps.high || ps.failed) return;
  switch (ps.kind) {
    case picture::png:
      ps.failed = !png_dots_row();
      break;
    case picture::svg:
    case picture::html:  // the page holds an SVG picture
      svg_row(y);
      break;
  }
  ps.done = y + 1;
}

void put_picture(const unsigned char* bits, int, int across, int height, bool ends_line) {
  auto& ps = *state_of<picture_state>;
  // The row and its width in locals, as in png_dots_row.
  unsigned char* dots = ps.dots;
  long wide = ps.wide;
  long used = across, pad = ps.margin + block_pad(across, ps.place.span, ps.place.align);
  if (pad + used + ps.margin > wide) ps.misfit = true;
  for (int r = 0; r < height; r++) {
    std::memset(dots, 0, wide);
    for (long x = 0; x < used && pad + x < wide; x++)
      if (bits[(x / 8) * height + r] & (0x80 >> (x % 8)))
        dots[pad + x] = static_cast<unsigned char>(
            1 + shade_at(ps.colours, static_cast<int>(x), r, used, height));
    put_row(ps.done);
  }
  if (ends_line) {
    std::memset(dots, 0, wide);
    put_row(ps.done);
  }
}

// Starts a PNG picture of the shades of the dots: a palette of the clear
// dots, then every shade; one bit a pixel when there is a single shade.
const char* start_png(int n) {
  auto& ps = *state_of<picture_state>;
  ps.depth = n == 1 ? 1 : 8;
  long px = ps.wide * ps.scale;
  ps.pixel_bytes = ps.depth == 1 ? (px + 7) / 8 : px;
  std::free(ps.pixels);
  ps.pixels = static_cast<unsigned char*>(std::malloc(ps.pixel_bytes > 0 ? ps.pixel_bytes : 1));
  if (ps.pixels == nullptr) return "no memory for a row of the picture";
  unsigned char pal[3 * 256];
  rgb c0 = ps.filled ? ps.ground : rgb{255, 255, 255};
  pal[0] = c0.r;
  pal[1] = c0.g;
  pal[2] = c0.b;
  for (int s = 0; s < n; s++) {
    rgb c = shade_rgb(ps.colours, s);
    pal[3 * s + 3] = c.r;
    pal[3 * s + 4] = c.g;
    pal[3 * s + 5] = c.b;
  }
  const char* why = png_start(static_cast<unsigned>(px), static_cast<unsigned>(ps.high * ps.scale),
                              ps.depth, pal, n + 1, !ps.filled);
  hi = ready(0, block_room);
  return why;
}

// What a byte of a name is in XML's text and attributes, where it is
// not itself.
std::string_view escape_of(unsigned char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

}  // namespace

void picture_text(const unsigned char* p, long n) {
  auto& ps = *state_of<picture_state>;
  char* o = ps.name;
  long i = 0;
  // The whole characters of the first bytes: a lead byte is where one
  // begins, and the byte past the last that fits starts none.
  long end = n < picture_name_max ? n : picture_name_max;
  while (end < n && end > 0 && (p[end] & 0xc0) == 0x80) end--;
  for (; i < end; i++) {
    unsigned char c = p[i];
    // A line end or another control is a space; a space after a space is none.
    if (c < 0x20 || c == 0x7f) c = ' ';
    if (c == ' ' && (o == ps.name || o[-1] == ' ')) continue;
    std::string_view e = escape_of(c);
    if (!e.empty()) {
      std::memcpy(o, e.data(), e.size());
      o += e.size();
    } else {
      *o++ = static_cast<char>(c);
    }
  }
  while (o > ps.name && o[-1] == ' ') o--;
  if (end < n) {
    std::memcpy(o, "\xe2\x80\xa6", 3);  // …
    o += 3;
  }
  *o = '\0';
}

namespace {

// Starts an SVG picture, as a file of its own or in an HTML page.
const char* start_svg(bool page) {
  auto& ps = *state_of<picture_state>;
  char buf[256];
  // The banner's words name it, to a screen reader, and the page's tab.
  const char* name = ps.name[0] != '\0' ? ps.name : "sobrel";
  if (page) {
    text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>");
    text(name);
    text(
        "</title>\n"
        "<style>html,body{margin:0;padding:0}svg{display:block}</style></head>\n<body>\n");
  } else {
    text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  }
  // The view box is in dots, the size in pixels, and crisp edges keep
  // every square a square of whole pixels.
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%lld\" height=\"%lld\" "
                "viewBox=\"0 0 %ld %lld\" shape-rendering=\"crispEdges\" role=\"img\" "
                "aria-label=\"",
                static_cast<long long>(ps.wide) * ps.scale, ps.high * ps.scale, ps.wide, ps.high);
  text(buf);
  text(name);
  text("\">\n<title>");
  text(name);
  text("</title>\n");
  if (ps.filled) {
    char c[8];
    colour_text(c, ps.ground);
    std::snprintf(buf, sizeof buf, "<rect width=\"%ld\" height=\"%lld\" fill=\"%s\"/>\n", ps.wide,
                  ps.high, c);
    text(buf);
  }
  return nullptr;
}

}  // namespace

void mkmeasure(const layout& l, picture f, int scale) {
  auto& ps = *state_of<picture_state>;
  ps.place = l;
  ps.kind = f;
  ps.scale = scale;
  ps.widest = ps.tall = 0;
  ps.over = !picture_fits(f, scale, width_of(ps), 1);
  draw_block = count;
}

void measured(long& width, long long& height) {
  auto& ps = *state_of<picture_state>;
  // An empty text is one clear dot: a picture has at least one pixel.
  width = width_of(ps);
  if (width == 0) width = 1;
  height = ps.tall > 0 ? ps.tall : 1;
}

long long picture_max(picture f) {
  switch (f) {
    case picture::png:
      return 0x7fffffffLL;
    case picture::svg:
    case picture::html:
      return 32767;
  }
  std::abort();  // not a format
}

// The area is compared by a division, so that no product of two sides
// can pass the range of the type.
bool picture_fits(picture f, int scale, long width, long long height) {
  long long most = picture_max(f);
  long long w = static_cast<long long>(width) * scale, h = height * scale;
  return w <= most && h <= most && (w == 0 || h <= picture_pixels_max / w);
}

const char* mkpicture(picture f, long width, long long height, int scl, const paint& p,
                      const rgb* background, const layout& l, int margin) {
  auto& ps = *state_of<picture_state>;
  ps.place = l;
  ps.kind = f;
  ps.margin = margin;
  ps.wide = width + 2L * margin;
  ps.high = height + margin;
  ps.done = 0;
  ps.failed = false;
  ps.misfit = false;
  ps.scale = scl;
  ps.colours = p;
  if (p.kind == paint_kind::none) {
    ps.colours.kind = paint_kind::one;
    ps.colours.stops[0] = {0, 0, 0};
    ps.colours.nstops = 1;
  }
  ps.filled = background != nullptr;
  if (ps.filled) ps.ground = *background;
  std::free(ps.dots);
  ps.dots = static_cast<unsigned char*>(std::malloc(ps.wide > 0 ? ps.wide : 1));
  if (ps.dots == nullptr) return "no memory for a row of the picture";
  block_room = 256;
  hi = ready(0, block_room);
  draw_block = put_picture;
  const char* why = nullptr;
  switch (f) {
    case picture::png:
      why = start_png(shades(ps.colours));
      break;
    case picture::svg:
      why = start_svg(false);
      break;
    case picture::html:
      why = start_svg(true);
      break;
  }
  // The margin above the first block; the line end after each block's
  // rows is its margin below.
  std::memset(ps.dots, 0, ps.wide);
  for (int i = 0; why == nullptr && i < margin; i++) put_row(ps.done);
  return why;
}

bool end_picture() {
  auto& ps = *state_of<picture_state>;
  std::memset(ps.dots, 0, ps.wide);
  if (ps.done < ps.high && !ps.failed) ps.misfit = true;
  while (ps.done < ps.high && !ps.failed) put_row(ps.done);
  bool ok = !ps.failed;
  switch (ps.kind) {
    case picture::png:
      if (ok && !png_end()) {
        ps.picture_why = state_of<png_state>->png_why;
        ok = false;
      }
      hi = ready(0, block_room);
      std::free(ps.pixels);
      ps.pixels = nullptr;
      break;
    case picture::svg:
      text("</svg>\n");
      break;
    case picture::html:
      text("</svg>\n");
      text("</body></html>\n");
      break;
  }
  std::free(ps.dots);
  ps.dots = nullptr;
  draw_block = nullptr;
  return ok;
}

void free_picture(picture_state& s) {
  std::free(s.dots);
  std::free(s.pixels);
  s = picture_state{};
}

}  // namespace sobrel
