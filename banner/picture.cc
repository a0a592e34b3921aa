// picture.cc: a layout's blocks as SVG, PNG or HTML, and the first pass that measures them.
#include "banner/picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "banner/variants.h"
#include "output/out.h"
#include "output/png.h"

namespace sobrel {

const char* picture_why = "";

namespace {

layout place;
long wide;             // the picture's width in dots
long long high, done;  // its height in dots, and the rows written
long widest;           // the first pass: the widest row of dots
long long tall;        // and the rows

void count(const unsigned char*, int, int across, int height, bool ends_line) {
  long used = across + block_pad(across, place.span, place.align);
  if (used > widest) widest = used;
  tall += height + (ends_line ? 1 : 0);
}

picture kind;
int scale;
paint colours;
bool filled;  // a background, else the clear dots are transparent
rgb ground;

// One row of the picture: the shade of each dot plus one, 0 for clear.
unsigned char* dots;
// The row of pixels for PNG, and its bytes.
unsigned char* pixels;
long pixel_bytes;
int depth;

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
        colour_text(c, shade_rgb(colours, s - 1));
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

bool png_dots_row() {
  std::memset(pixels, 0, pixel_bytes);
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
      picture_why = state_of<png_state>->png_why;
      return false;
    }
  hi = ready(0, block_room);
  return true;
}

bool failed;

// Writes the row in dots now, unless the picture is already full (the
// text grew between the passes).
void put_row(long long y) {
  if (y >= high || failed) return;
  switch (kind) {
    case picture::png:
      failed = !png_dots_row();
      break;
    case picture::svg:
    case picture::html:  // the page holds an SVG picture
      svg_row(y);
      break;
  }
  done = y + 1;
}

void put_picture(const unsigned char* bits, int, int across, int height, bool ends_line) {
  long used = across, pad = block_pad(across, place.span, place.align);
  for (int r = 0; r < height; r++) {
    std::memset(dots, 0, wide);
    for (long x = 0; x < used && pad + x < wide; x++)
      if (bits[(x / 8) * height + r] & (0x80 >> (x % 8)))
        dots[pad + x] =
            static_cast<unsigned char>(1 + shade_at(colours, static_cast<int>(x), r, used, height));
    put_row(done);
  }
  if (ends_line) {
    std::memset(dots, 0, wide);
    put_row(done);
  }
}

// Starts a PNG picture of the shades of the dots: a palette of the clear
// dots, then every shade; one bit a pixel when there is a single shade.
const char* start_png(int n) {
  depth = n == 1 ? 1 : 8;
  long px = wide * scale;
  pixel_bytes = depth == 1 ? (px + 7) / 8 : px;
  pixels = static_cast<unsigned char*>(std::malloc(pixel_bytes > 0 ? pixel_bytes : 1));
  if (pixels == nullptr) return "no memory for a row of the picture";
  unsigned char pal[3 * 256];
  rgb c0 = filled ? ground : rgb{255, 255, 255};
  pal[0] = c0.r;
  pal[1] = c0.g;
  pal[2] = c0.b;
  for (int s = 0; s < n; s++) {
    rgb c = shade_rgb(colours, s);
    pal[3 * s + 3] = c.r;
    pal[3 * s + 4] = c.g;
    pal[3 * s + 5] = c.b;
  }
  const char* why = png_start(static_cast<unsigned>(px), static_cast<unsigned>(high * scale), depth,
                              pal, n + 1, !filled);
  hi = ready(0, block_room);
  return why;
}

// Starts an SVG picture, as a file of its own or in an HTML page.
const char* start_svg(bool page) {
  char buf[256];
  if (page)
    text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>sobrel</title>\n"
        "<style>html,body{margin:0;padding:0}svg{display:block}</style></head>\n<body>\n");
  else
    text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  // The view box is in dots, the size in pixels, and crisp edges keep
  // every square a square of whole pixels.
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%lld\" height=\"%lld\" "
                "viewBox=\"0 0 %ld %lld\" shape-rendering=\"crispEdges\">\n",
                static_cast<long long>(wide) * scale, high * scale, wide, high);
  text(buf);
  if (filled) {
    char c[8];
    colour_text(c, ground);
    std::snprintf(buf, sizeof buf, "<rect width=\"%ld\" height=\"%lld\" fill=\"%s\"/>\n", wide,
                  high, c);
    text(buf);
  }
  return nullptr;
}

}  // namespace

void mkmeasure(const layout& l) {
  place = l;
  widest = tall = 0;
  draw_block = count;
}

void measured(long& width, long long& height) {
  // An empty text is one clear dot: a picture has at least one pixel.
  width = widest > place.span ? widest : place.span;
  if (width == 0) width = 1;
  height = tall > 0 ? tall : 1;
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

const char* mkpicture(picture f, long width, long long height, int scl, const paint& p,
                      const rgb* background, const layout& l) {
  place = l;
  kind = f;
  wide = width;
  high = height;
  done = 0;
  failed = false;
  scale = scl;
  colours = p;
  if (p.kind == paint_kind::none) {
    colours.kind = paint_kind::one;
    colours.stops[0] = {0, 0, 0};
    colours.nstops = 1;
  }
  filled = background != nullptr;
  if (filled) ground = *background;
  dots = static_cast<unsigned char*>(std::malloc(wide > 0 ? wide : 1));
  if (dots == nullptr) return "no memory for a row of the picture";
  block_room = 256;
  hi = ready(0, block_room);
  draw_block = put_picture;
  switch (f) {
    case picture::png:
      return start_png(shades(colours));
    case picture::svg:
      return start_svg(false);
    case picture::html:
      return start_svg(true);
  }
  std::abort();  // not a format
}

bool end_picture() {
  std::memset(dots, 0, wide);
  while (done < high && !failed) put_row(done);
  bool ok = !failed;
  switch (kind) {
    case picture::png:
      if (ok && !png_end()) {
        picture_why = state_of<png_state>->png_why;
        ok = false;
      }
      hi = ready(0, block_room);
      std::free(pixels);
      break;
    case picture::svg:
      text("</svg>\n");
      break;
    case picture::html:
      text("</svg>\n");
      text("</body></html>\n");
      break;
  }
  std::free(dots);
  draw_block = nullptr;
  return ok;
}

}  // namespace sobrel
