// fonts_ft.cc: the fonts of the system through FreeType and fontconfig,
// both opened with dlopen when a font is first asked for (fonts.h), and
// zlib, opened so when a compressed font is.
//
// Linking them would load both libraries, and the C++ library fontconfig
// does not need but FreeType's dependencies do, at every start; through
// dlopen a run without a font never touches them, and the Debian package
// recommends them instead of depending on them. Their headers give the
// types and the signatures at build time; dl_bind (output/dl.h) gives each
// function used.
#include <dirent.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/grow.h"
#include "glyph/fonts.h"
#include "glyph/glyph.h"
#include "output/dl.h"
#include "text/quote.h"
#include "utf8/tables.h"

namespace sobrel {

// The JIS X 0213 table (jisx0213.inc), in order of code point.
struct jisx0213_entry {
  char32_t cp;
  unsigned short code;
};
#include "glyph/jisx0213.inc"

namespace {

// What FreeType's error codes mean, from its own header, for the messages.
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
  int code;
  const char* text;
} ft_errors[] =
#include FT_ERRORS_H
    // clang-format on

    const char * ft_said(FT_Error e) {
  for (const auto& m : ft_errors)
    if (m.text != nullptr && m.code == e) return m.text;
  return "unknown error";
}

using encoding = fonts_state::encoding;
using kept = fonts_state::kept;
using typeface = fonts_state::typeface;
constexpr char32_t empty_slot = fonts_state::empty_slot;

// Why a library is missing or does not start: the process's, as the
// libraries are; a banner's why takes it from here (loaded).
char missing[sizeof fonts_state::why];

// The functions of both libraries that are called, by their own
// declarations. They are the process's, bound once for every banner.
struct {
  decltype(&FT_Init_FreeType) init;
  decltype(&FT_New_Face) new_face;
  decltype(&FT_New_Memory_Face) new_memory_face;
  decltype(&FT_Done_Face) done_face;
  decltype(&FT_Select_Charmap) select_charmap;
  decltype(&FT_Set_Charmap) set_charmap;
  decltype(&FT_Set_Pixel_Sizes) set_pixel_sizes;
  decltype(&FT_Select_Size) select_size;
  decltype(&FT_Get_Char_Index) char_index;
  decltype(&FT_Load_Glyph) load_glyph;
  decltype(&FT_Render_Glyph) render_glyph;
  decltype(&FT_Get_BDF_Property) bdf_property;
} ft;

struct {
  decltype(&FcInitLoadConfigAndFonts) init;
  decltype(&FcNameParse) name_parse;
  decltype(&FcConfigSubstitute) substitute;
  decltype(&FcDefaultSubstitute) default_substitute;
  decltype(&FcFontMatch) font_match;
  decltype(&FcPatternCreate) pattern_create;
  decltype(&FcPatternDestroy) pattern_destroy;
  decltype(&FcPatternGetString) get_string;
  decltype(&FcPatternGetInteger) get_integer;
  decltype(&FcPatternGetDouble) get_double;
  decltype(&FcPatternGetBool) get_bool;
  decltype(&FcPatternGetCharSet) get_charset;
  decltype(&FcPatternAddCharSet) add_charset;
  decltype(&FcCharSetCreate) charset_create;
  decltype(&FcCharSetAddChar) charset_add;
  decltype(&FcCharSetDestroy) charset_destroy;
  decltype(&FcCharSetHasChar) charset_has;
  decltype(&FcFontList) font_list;
  decltype(&FcObjectSetBuild) objectset_build;
  decltype(&FcObjectSetDestroy) objectset_destroy;
  decltype(&FcFontSetDestroy) fontset_destroy;
  decltype(&FcFontSort) font_sort;
  decltype(&FcCharSetIntersectCount) charset_common;
  decltype(&FcCharSetDelChar) charset_del;
} fc;

// Opens library so and sets the pointer of every function of list
// (dl.h); false, with missing set, when it is not there (need saying
// what needs it) or lacks one of them.
template <std::size_t n>
bool bind(const char* so, const char* need, const dl_binding (&list)[n]) {
  const char* what;
  dl_result r = dl_bind(so, list, what);
  if (r == dl_result::absent) std::snprintf(missing, sizeof missing, "%s: %s", need, what);
  if (r == dl_result::lacking) std::snprintf(missing, sizeof missing, "%s lacks %s", so, what);
  return r == dl_result::bound;
}

// 0: not tried yet, 1: loaded, -1: missing (missing says so). The
// process's, as the libraries are, and so are FreeType's library, in which
// every banner opens its faces, and fontconfig's configuration.
int ft_state, fc_state;
FT_Library lib;
FcConfig* config;

// Whether the library whose state is state is loaded; when it is
// missing, the banner's why says so.
bool loaded(int state) {
  if (state < 0) std::memcpy(state_of<fonts_state>->why, missing, sizeof missing);
  return state > 0;
}

bool load_ft() {
  if (ft_state != 0) return loaded(ft_state);
  ft_state = -1;
  const dl_binding list[] = {{"FT_Init_FreeType", &ft.init},
                             {"FT_New_Face", &ft.new_face},
                             {"FT_New_Memory_Face", &ft.new_memory_face},
                             {"FT_Done_Face", &ft.done_face},
                             {"FT_Select_Charmap", &ft.select_charmap},
                             {"FT_Set_Charmap", &ft.set_charmap},
                             {"FT_Set_Pixel_Sizes", &ft.set_pixel_sizes},
                             {"FT_Select_Size", &ft.select_size},
                             {"FT_Get_Char_Index", &ft.char_index},
                             {"FT_Load_Glyph", &ft.load_glyph},
                             {"FT_Render_Glyph", &ft.render_glyph},
                             {"FT_Get_BDF_Property", &ft.bdf_property}};
  if (!bind("libfreetype.so.6", "fonts need FreeType (libfreetype6)", list)) return loaded(-1);
  if (FT_Error e = ft.init(&lib)) {
    std::snprintf(missing, sizeof missing, "FreeType does not start: %s", ft_said(e));
    return loaded(-1);
  }
  ft_state = 1;
  return true;
}

bool load_fc() {
  if (fc_state != 0) return loaded(fc_state);
  fc_state = -1;
  const dl_binding list[] = {{"FcInitLoadConfigAndFonts", &fc.init},
                             {"FcNameParse", &fc.name_parse},
                             {"FcConfigSubstitute", &fc.substitute},
                             {"FcDefaultSubstitute", &fc.default_substitute},
                             {"FcFontMatch", &fc.font_match},
                             {"FcPatternCreate", &fc.pattern_create},
                             {"FcPatternDestroy", &fc.pattern_destroy},
                             {"FcPatternGetString", &fc.get_string},
                             {"FcPatternGetInteger", &fc.get_integer},
                             {"FcPatternGetDouble", &fc.get_double},
                             {"FcPatternGetBool", &fc.get_bool},
                             {"FcPatternGetCharSet", &fc.get_charset},
                             {"FcPatternAddCharSet", &fc.add_charset},
                             {"FcCharSetCreate", &fc.charset_create},
                             {"FcCharSetAddChar", &fc.charset_add},
                             {"FcCharSetDestroy", &fc.charset_destroy},
                             {"FcCharSetHasChar", &fc.charset_has},
                             {"FcFontList", &fc.font_list},
                             {"FcObjectSetBuild", &fc.objectset_build},
                             {"FcObjectSetDestroy", &fc.objectset_destroy},
                             {"FcFontSetDestroy", &fc.fontset_destroy},
                             {"FcFontSort", &fc.font_sort},
                             {"FcCharSetIntersectCount", &fc.charset_common},
                             {"FcCharSetDelChar", &fc.charset_del}};
  if (!bind("libfontconfig.so.1", "font names need fontconfig (libfontconfig1)", list))
    return loaded(-1);
  config = fc.init();
  if (config == nullptr) {
    std::snprintf(missing, sizeof missing, "fontconfig finds no configuration");
    return loaded(-1);
  }
  fc_state = 1;
  return true;
}

char* copy(const char* s) {
  std::size_t n = std::strlen(s) + 1;
  char* t = static_cast<char*>(std::malloc(n));
  if (t != nullptr) std::memcpy(t, s, n);
  return t;
}

void close_face(typeface& f) {
  if (f.face != nullptr) ft.done_face(f.face);
  std::free(f.data);
  for (unsigned i = 0; i < f.size; i++) std::free(f.slots[i].bits);
  std::free(f.slots);
  std::free(f.name);
  f = typeface{};
}

// The slot of cp in the glyphs of f: where it is, or the empty one where it
// goes.
kept& slot(typeface& f, char32_t cp) {
  unsigned h = static_cast<unsigned>(cp) * 2654435761u;
  for (unsigned i = h & (f.size - 1);; i = (i + 1) & (f.size - 1))
    if (f.slots[i].cp == cp || f.slots[i].cp == empty_slot) return f.slots[i];
}

// Room for one more glyph in f: false when there is no memory, or when
// a larger table would take the glyphs kept past their room.
bool room(typeface& f) {
  if (2 * (f.used + 1) <= f.size) return true;
  auto& fs = *state_of<fonts_state>;
  unsigned size = f.size == 0 ? 64 : 2 * f.size;
  long more = static_cast<long>(sizeof(kept)) * (size - f.size);
  if (fs.kept_bytes + more > fs.glyphs_room) return false;
  auto* s = static_cast<kept*>(std::malloc(sizeof(kept) * size));
  if (s == nullptr) return false;
  for (unsigned i = 0; i < size; i++) s[i] = kept{empty_slot, 0, nullptr};
  kept* old = f.slots;
  unsigned had = f.size;
  f.slots = s;
  f.size = size;
  fs.kept_bytes += more;
  for (unsigned i = 0; i < had; i++)
    if (old[i].cp != empty_slot) slot(f, old[i].cp) = old[i];
  std::free(old);
  return true;
}

// The code of cp in the character set of enc, or 0 when it has none.
unsigned jis_code(encoding enc, char32_t cp) {
  switch (enc) {
    case encoding::unicode:
      return cp;
    case encoding::jisx0201: {
      // JIS X 0201's Roman set has the yen sign and the overline where
      // ASCII has the backslash and the tilde; the rest of its codes are
      // code page 932's single bytes.
      if (cp == 0xa5) return 0x5c;
      if (cp == 0x203e) return 0x7e;
      if (cp == 0x5c || cp == 0x7e) return 0;
      unsigned c = cp932_of(cp);
      return c < 0x100 ? c : 0;
    }
    case encoding::jisx0208: {
      unsigned c = cp932_of(cp);
      return c > 0xff && c < cp932_dropped ? jmstojis(c) : 0;
    }
    case encoding::jisx0213_1:
    case encoding::jisx0213_2: {
      unsigned plane = enc == encoding::jisx0213_2 ? 0x8000 : 0;
      const jisx0213_entry* end = jisx0213 + sizeof jisx0213 / sizeof jisx0213[0];
      const jisx0213_entry *lo = jisx0213, *hi = end;
      while (lo < hi) {
        const jisx0213_entry* mid = lo + (hi - lo) / 2;
        if (mid->cp < cp)
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo == end || lo->cp != cp) return 0;
      return (lo->code & 0x8000) == plane ? lo->code & 0x7fff : 0;
    }
  }
  return 0;
}

// The value of BDF property name of face, upper-cased, into v; "" when it
// has none.
void bdf_string(FT_Face face, const char* name, char (&v)[64]) {
  v[0] = '\0';
  BDF_PropertyRec p;
  if (ft.bdf_property(face, name, &p) != 0) return;
  if (p.type == BDF_PROPERTY_TYPE_ATOM && p.u.atom != nullptr)
    std::snprintf(v, sizeof v, "%s", p.u.atom);
  else if (p.type == BDF_PROPERTY_TYPE_INTEGER)
    std::snprintf(v, sizeof v, "%ld", static_cast<long>(p.u.integer));
  else if (p.type == BDF_PROPERTY_TYPE_CARDINAL)
    std::snprintf(v, sizeof v, "%lu", static_cast<unsigned long>(p.u.cardinal));
  for (char* c = v; *c != '\0'; c++)
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
}

// Sets why to the message "font NAME: WHAT" (what may be why itself) and
// returns false. The name is a font's, quoted (add_face keeps it so); a
// long one is cut, so that the reason still shows.
bool fail(const char* name, const char* what) {
  auto& fs = *state_of<fonts_state>;
  char w[sizeof fs.why];
  std::snprintf(w, sizeof w, "%s", what);
  std::snprintf(fs.why, sizeof fs.why, "font %.200s: %.290s", name, w);
  return false;
}

bool starts(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Chooses the charmap of f: Unicode, else the one charmap of a JIS font,
// whose character set its BDF properties name.
bool choose_charmap(typeface& f) {
  auto& fs = *state_of<fonts_state>;
  if (ft.select_charmap(f.face, FT_ENCODING_UNICODE) == 0) return true;
  char reg[64], enc[64], set[130];
  bdf_string(f.face, "CHARSET_REGISTRY", reg);
  bdf_string(f.face, "CHARSET_ENCODING", enc);
  std::snprintf(set, sizeof set, "%s%s%s", reg[0] != '\0' ? reg : "none", reg[0] != '\0' ? "-" : "",
                enc);
  if (starts(reg, "JISX0208"))
    f.enc = encoding::jisx0208;
  else if (starts(reg, "JISX0201"))
    f.enc = encoding::jisx0201;
  else if (starts(reg, "JISX0213") && std::strcmp(enc, "1") == 0)
    f.enc = encoding::jisx0213_1;
  else if (starts(reg, "JISX0213") && std::strcmp(enc, "2") == 0)
    f.enc = encoding::jisx0213_2;
  else {
    // The properties are the file's own text, quoted as a name is.
    std::snprintf(fs.why, sizeof fs.why,
                  "font %.200s: it has no Unicode charmap, and its character set (%.200s) is none "
                  "of JIS X 0201, 0208 and 0213",
                  f.name, quote(set));
    return false;
  }
  for (int i = 0; i < f.face->num_charmaps; i++)
    if (f.face->charmaps[i]->encoding == FT_ENCODING_NONE &&
        ft.set_charmap(f.face, f.face->charmaps[i]) == 0)
      return true;
  return fail(f.name, "it has no charmap of its character set");
}

// Sets the size of f: px pixels for an outline font, its rows, with the
// baseline where its ascender and descender, scaled to them, put it; the
// strike nearest px for a bitmap font, which keeps its own size.
bool choose_size(typeface& f, int px) {
  auto& fs = *state_of<fonts_state>;
  FT_Face face = f.face;
  if (FT_IS_SCALABLE(face)) {
    if (FT_Error e = ft.set_pixel_sizes(face, 0, static_cast<FT_UInt>(px)))
      return fail(f.name, ft_said(e));
    long asc = face->ascender, desc = -face->descender;
    f.rows = px;
    f.base = asc + desc > 0 && asc >= 0
                 ? static_cast<int>((2 * px * asc + asc + desc) / (2 * (asc + desc)))
                 : px;
    if (f.base > px) f.base = px;
    return true;
  }
  if (face->num_fixed_sizes <= 0) return fail(f.name, "it has neither outlines nor a bitmap size");
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; i++)
    if (std::abs(face->available_sizes[i].height - px) <
        std::abs(face->available_sizes[best].height - px))
      best = i;
  if (FT_Error e = ft.select_size(face, best)) return fail(f.name, ft_said(e));
  long asc = face->size->metrics.ascender / 64, desc = -face->size->metrics.descender / 64;
  if (asc + desc <= 0) asc = face->available_sizes[best].height, desc = 0;
  long rows = asc + desc;
  if (rows > px_max || rows <= 0 || asc < 0 || desc < 0) {
    std::snprintf(fs.why, sizeof fs.why, "font %.200s: its glyphs are %ld rows: 1 to %d are drawn",
                  f.name, rows, px_max);
    return false;
  }
  f.rows = static_cast<int>(rows);
  f.base = static_cast<int>(asc);
  return true;
}

// zlib's functions that inflate a gzip stream: the process's, as the
// others are.
struct {
  decltype(&inflateInit2_) init;
  decltype(&inflate) step;
  decltype(&inflateEnd) end;
} z;
int z_state;  // as ft_state

// zlib, which FreeType loads already to read compressed fonts, so that
// opening it here costs next to nothing; false when it is not there.
bool load_z() {
  if (z_state != 0) return z_state > 0;
  z_state = -1;
  const dl_binding list[] = {
      {"inflateInit2_", &z.init}, {"inflate", &z.step}, {"inflateEnd", &z.end}};
  if (!bind("libz.so.1", "zlib (zlib1g)", list)) return false;
  z_state = 1;
  return true;
}

// The most a compressed font is inflated to: the largest bitmap fonts are
// a few MiB.
constexpr unsigned long inflated_max = 64ul << 20;

// A compressed PCF file (the X11 bitmap fonts as Debian installs them,
// .pcf.gz) inflated whole with zlib into f.data, and opened from there.
// FreeType would read it through a gzip stream of its own, and each step
// back in the stream, to a table of the font as it opens it or to a
// glyph, inflates it again from its start: opening it and drawing a few
// glyphs takes several times as long as inflating it once, and a line of
// kanji six times (bench/README.md). False when zlib is missing, or the
// file is not a whole gzip stream of a PCF font, or FreeType refuses it:
// FreeType then reads the file itself, through that stream, and says what
// is wrong with it.
bool inflated(typeface& f, const char* file) {
  if (!load_z()) return false;
  int fd = open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  void* map = MAP_FAILED;
  // At least a gzip header and trailer, and no more than zlib takes at once.
  if (fstat(fd, &st) == 0 && st.st_size >= 18 && st.st_size <= 0x7fffffff)
    map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return false;
  const auto* in = static_cast<const unsigned char*>(map);
  auto size = static_cast<std::size_t>(st.st_size);
  // The trailer ends in the length inflated, modulo 2^32: room for that
  // at once, and more if the stream turns out longer.
  const unsigned char* t = in + size - 4;
  unsigned long room = t[0] | t[1] << 8 | t[2] << 16 | static_cast<unsigned long>(t[3]) << 24;
  if (room < 4 || room > inflated_max) room = 1ul << 20;
  auto* data = static_cast<unsigned char*>(std::malloc(room));
  z_stream s{};
  // 16 more window bits: a gzip stream, its header and its check.
  bool ok = data != nullptr && in[0] == 0x1f && in[1] == 0x8b &&
            z.init(&s, 15 + 16, ZLIB_VERSION, sizeof s) == Z_OK;
  bool started = ok;
  s.next_in = const_cast<unsigned char*>(in);
  s.avail_in = static_cast<unsigned>(size);
  unsigned long have = 0;
  while (ok) {
    s.next_out = data + have;
    s.avail_out = static_cast<unsigned>(room - have);
    int r = z.step(&s, Z_NO_FLUSH);
    have = room - s.avail_out;
    if (r == Z_STREAM_END) break;
    // A stream cut short, or one that is not gzip, or longer than the most.
    if ((r != Z_OK && r != Z_BUF_ERROR) || s.avail_out != 0 || room == inflated_max) {
      ok = false;
      break;
    }
    room = 2 * room < inflated_max ? 2 * room : inflated_max;
    auto* more = static_cast<unsigned char*>(std::realloc(data, room));
    ok = more != nullptr;
    if (ok) data = more;
  }
  if (started) z.end(&s);
  munmap(map, size);
  // What FreeType reads from a compressed file is a PCF font, whose file
  // starts with "\1fcp"; another (a BDF font, say) it refuses, and so does
  // this.
  ok = ok && have >= 4 && std::memcmp(data, "\1fcp", 4) == 0 &&
       ft.new_memory_face(lib, data, static_cast<FT_Long>(have), 0, &f.face) == 0;
  if (!ok) {
    std::free(data);
    f.face = nullptr;
    return false;
  }
  f.data = data;
  return true;
}

// The open face of the file dev and ino at index, opened at px, of the
// chain or of the fallbacks as fallback says: its place, or -1.
int face_of(unsigned long dev, unsigned long ino, int index, int px, bool fallback) {
  auto& fs = *state_of<fonts_state>;
  for (int i = 0; ino != 0 && i < fs.nfaces; i++) {
    const typeface& o = fs.faces[i];
    if (o.ino == ino && o.dev == dev && o.index == index && o.px == px && o.fallback == fallback)
      return i;
  }
  return -1;
}

// Opens the face at index of file for f, at px pixels: a compressed file
// inflated first (inflated, above), any other as FreeType reads it. A
// face open already, of the same file at the same size, is not opened
// again: f is left without a face, which the caller takes as that.
bool open_face(typeface& f, const char* file, int index, int px) {
  struct stat st;
  if (stat(file, &st) == 0) {
    f.dev = static_cast<unsigned long>(st.st_dev);
    f.ino = static_cast<unsigned long>(st.st_ino);
  }
  f.index = index;
  f.px = px;
  if (face_of(f.dev, f.ino, index, px, f.fallback) >= 0) return true;
  std::size_t n = std::strlen(file);
  bool gz = n > 3 && strcasecmp(file + n - 3, ".gz") == 0 && index == 0;
  if (!(gz && inflated(f, file))) {
    if (FT_Error e = ft.new_face(lib, file, index, &f.face)) {
      f.face = nullptr;
      return fail(f.name, ft_said(e));
    }
  }
  return choose_charmap(f) && choose_size(f, px);
}

// The suffixes of font files, in the order a name is looked for: the
// outline forms first, which open in a fraction of the time of a
// compressed bitmap font (unifont is both, the same drawing).
const char* const suffixes[] = {".otf",     ".ttf", ".ttc",    ".otc", ".pcf.gz",
                                ".pcf.bz2", ".pcf", ".bdf.gz", ".bdf", ".pfb"};
constexpr int nsuffixes = sizeof suffixes / sizeof suffixes[0];

// Looks in dir and the folders below it, down to depth more levels, for
// a file named stem and a suffix before the best one found so far, best,
// which then goes into path. A folder of dir named skip, searched
// already, is passed over.
void find_in(const char* dir, const char* stem, int depth, int& best, char (&path)[4096],
             const char* skip = nullptr) {
  DIR* d = best > 0 ? opendir(dir) : nullptr;
  if (d == nullptr) return;
  std::size_t n = std::strlen(stem);
  while (best > 0)  // an OpenType file of the name is the best there is
    if (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.' || (skip != nullptr && std::strcmp(e->d_name, skip) == 0)) continue;
      char here[4096];
      int len = std::snprintf(here, sizeof here, "%s/%s", dir, e->d_name);
      if (len < 0 || len >= static_cast<int>(sizeof here)) continue;
      if (std::strncmp(e->d_name, stem, n) == 0)
        for (int i = 0; i < best; i++)
          if (std::strcmp(e->d_name + n, suffixes[i]) == 0) {
            best = i;
            std::memcpy(path, here, static_cast<std::size_t>(len) + 1);
          }
      // A folder, as the directory says, or as stat says where it does not.
      struct stat st;
      if (depth > 0 && (e->d_type == DT_DIR ||
                        (e->d_type == DT_UNKNOWN && stat(here, &st) == 0 && S_ISDIR(st.st_mode))))
        find_in(here, stem, depth - 1, best, path);
    } else {
      break;
    }
  closedir(d);
}

// The font folders, in the order they are searched, into dirs; how many.
int font_folders(char (&dirs)[4][4096]) {
  int n = 0;
  const char* home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/')
    std::snprintf(dirs[n++], sizeof dirs[0], "%s/fonts", data);
  else if (home != nullptr)
    std::snprintf(dirs[n++], sizeof dirs[0], "%s/.local/share/fonts", home);
  std::snprintf(dirs[n++], sizeof dirs[0], "/usr/local/share/fonts");
  std::snprintf(dirs[n++], sizeof dirs[0], "/usr/share/fonts");
  if (home != nullptr) std::snprintf(dirs[n++], sizeof dirs[0], "%s/.fonts", home);
  return n;
}

// A file of the font folders named stem and one of the suffixes of font
// files, into path; false when there is none. Debian's fontconfig hides
// the X11 bitmap fonts, so they are found by their files. The folders are
// those that fontconfig's configuration names on Debian, searched here
// without it: fontconfig takes milliseconds to start, more than a run
// with such a font takes otherwise. The first folder that has the name
// gives it. Its folder opentype is searched before the rest, as an
// OpenType file of the name ends the search, and Debian keeps them there:
// the rest of the font folders need not be read then, which takes a
// fifth of a millisecond (unifont is in both forms).
bool font_file(const char* stem, char (&path)[4096]) {
  char dirs[4][4096];
  int n = font_folders(dirs);
  for (int i = 0; i < n; i++) {
    int best = nsuffixes;
    char ot[4096];
    if (std::snprintf(ot, sizeof ot, "%s/opentype", dirs[i]) < int(sizeof ot))
      find_in(ot, stem, 3, best, path);
    find_in(dirs[i], stem, 4, best, path, "opentype");
    if (best < nsuffixes) return true;
  }
  return false;
}

// Whether a and b are the same family name, whatever the case and the
// spaces, as fontconfig compares them.
bool same_family(const char* a, const char* b) {
  for (;; a++, b++) {
    while (*a == ' ') a++;
    while (*b == ' ') b++;
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

// Whether one of the family names of pattern p is family.
bool has_family(FcPattern* p, const char* family) {
  FcChar8* s;
  for (int i = 0; fc.get_string(p, FC_FAMILY, i, &s) == FcResultMatch; i++)
    if (same_family(reinterpret_cast<const char*>(s), family)) return true;
  return false;
}

// Whether the files a and b are the same file, by their paths or, where
// the paths differ (a link, a "..") by what stat finds.
bool same_file(const char* a, const char* b) {
  struct stat x, y;
  return std::strcmp(a, b) == 0 ||
         (stat(a, &x) == 0 && stat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino);
}

// Opens the font that fontconfig matches to pattern for f; its pixel size
// is the pattern's, else px.
bool open_pattern(typeface& f, const char* pattern, int px) {
  auto& fs = *state_of<fonts_state>;
  if (!load_fc()) return fail(f.name, fs.why);
  FcPattern* p = fc.name_parse(reinterpret_cast<const FcChar8*>(pattern));
  if (p == nullptr) return fail(f.name, "fontconfig cannot read it as a pattern");
  double size;
  if (fc.get_double(p, FC_PIXEL_SIZE, 0, &size) == FcResultMatch) {
    if (!(size >= 1 && size <= px_max)) {
      fc.pattern_destroy(p);
      std::snprintf(fs.why, sizeof fs.why, "font %.200s: a pixel size of %g: 1 to %d are drawn",
                    f.name, size, px_max);
      return false;
    }
    px = static_cast<int>(size + 0.5);
  }
  char asked[256] = "", named[4096] = "";
  FcChar8* family;
  if (fc.get_string(p, FC_FAMILY, 0, &family) == FcResultMatch)
    std::snprintf(asked, sizeof asked, "%s", reinterpret_cast<const char*>(family));
  FcChar8* file;
  if (fc.get_string(p, FC_FILE, 0, &file) == FcResultMatch)
    std::snprintf(named, sizeof named, "%s", reinterpret_cast<const char*>(file));
  fc.substitute(config, p, FcMatchPattern);
  fc.default_substitute(p);
  FcResult r;
  FcPattern* m = fc.font_match(config, p, &r);
  fc.pattern_destroy(p);
  if (m == nullptr) return fail(f.name, "fontconfig matches no font to it");
  // fontconfig answers every pattern with its best font: one of another
  // family, or of another file than the pattern names, is not the font
  // asked for.
  bool has_file = fc.get_string(m, FC_FILE, 0, &file) == FcResultMatch;
  const char *kind = nullptr, *missed = nullptr;
  if (asked[0] != '\0' && !has_family(m, asked))
    kind = "family", missed = asked;
  else if (named[0] != '\0' && !(has_file && same_file(reinterpret_cast<const char*>(file), named)))
    kind = "file", missed = named;
  int index = 0;
  bool ok;
  if (missed != nullptr) {
    // Both names are quoted as the font's name is: the nearest is
    // whatever a font of the system calls itself.
    FcChar8* got = nullptr;
    fc.get_string(m, FC_FAMILY, 0, &got);
    char wanted[160];
    std::snprintf(wanted, sizeof wanted, "%s", quote(missed));
    std::snprintf(fs.why, sizeof fs.why,
                  "font %.200s: no font of the %s \"%s\" (the nearest is \"%.80s\")", f.name, kind,
                  wanted, got != nullptr ? quote(reinterpret_cast<const char*>(got)) : "none");
    ok = false;
  } else if (!has_file) {
    ok = fail(f.name, "fontconfig names no file for it");
  } else {
    fc.get_integer(m, FC_INDEX, 0, &index);
    ok = open_face(f, reinterpret_cast<const char*>(file), index, px);
  }
  fc.pattern_destroy(m);
  return ok;
}

// A new font at the end of the faces, named name, which its messages
// show quoted (text/quote.h): a name of the command line, or a file or a
// family of the system's, may hold controls that would reach the terminal.
// Nullptr when there is no room.
typeface* add_face(const char* name) {
  auto& fs = *state_of<fonts_state>;
  if (fs.nfaces == fs.faces_max) {
    std::snprintf(fs.why, sizeof fs.why, "font %.200s: more than %d fonts", quote(name),
                  fs.faces_max);
    return nullptr;
  }
  typeface& f = fs.faces[fs.nfaces];
  f = typeface{};
  f.name = copy(quote(name));
  if (f.name == nullptr) {
    close_face(f);
    std::snprintf(fs.why, sizeof fs.why, "font %.200s: no memory", quote(name));
    return nullptr;
  }
  return &f;
}

// Whether name ends in the suffix of a font file: it is then a file that
// is not there, not a pattern.
bool file_like(const char* name) {
  static const char* const suffixes[] = {".pcf", ".gz",  ".bdf", ".otf",  ".ttf",  ".ttc",
                                         ".otc", ".pfb", ".bz2", ".woff", ".woff2"};
  std::size_t n = std::strlen(name);
  for (const char* x : suffixes) {
    std::size_t k = std::strlen(x);
    if (n > k && strcasecmp(name + n - k, x) == 0) return true;
  }
  return false;
}

// Whether name is a fontconfig pattern by its syntax, whatever else it
// holds: it begins with a property (":file=/x.ttf", ":bold"), or a part
// of it after a colon sets one (unifont:pixelsize=24), as a path does not.
bool pattern_like(const char* name) {
  if (name[0] == ':') return true;
  for (const char* c = std::strchr(name, ':'); c != nullptr; c = std::strchr(c + 1, ':')) {
    const char* e = c + 1;
    while ((*e >= 'a' && *e <= 'z') || (*e >= 'A' && *e <= 'Z')) e++;
    if (e > c + 1 && *e == '=') return true;
  }
  return false;
}

// 0 when name is a file of data that opens, else why not: what fopen
// says; EISDIR for a folder, which opens but holds no font; -1 for a
// FIFO, a device or a socket, whose open would wait, or never end.
int readable(const char* name) {
  struct stat st;
  if (stat(name, &st) == 0 && !S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : -1;
  FILE* fp = std::fopen(name, "rb");
  if (fp == nullptr) return errno;
  std::fclose(fp);
  return 0;
}

// Opens one font of the list: a file, a pattern, or a font file's name.
// A name that no file answers is a pattern by its syntax, else a file
// that is not there when it names one by its path or its suffix, else a
// font file's name or a pattern; a folder is such a file, unless the font
// folders have a font of its name.
bool open_one(const char* name, int px) {
  typeface* f = add_face(name);
  if (f == nullptr) return false;
  bool ok;
  char path[4096];
  int e = readable(name);
  if (e < 0) {
    ok = fail(f->name, "not a file of data");
  } else if (e == 0) {
    ok = open_face(*f, name, 0, px);
  } else if (pattern_like(name)) {
    ok = open_pattern(*f, name, px);
  } else if (std::strchr(name, '/') != nullptr || file_like(name)) {
    ok = fail(f->name, std::strerror(e));
  } else if (std::strchr(name, ':') == nullptr && font_file(name, path)) {
    ok = open_face(*f, path, 0, px);
  } else if (e == EISDIR) {
    ok = fail(f->name, std::strerror(e));
  } else {
    ok = open_pattern(*f, name, px);
  }
  // A font named twice draws, the second time, nothing that it did not
  // the first: the chain goes on without it.
  if (!ok || f->face == nullptr) {
    close_face(*f);
    return ok;
  }
  state_of<fonts_state>->nfaces++;
  return true;
}

// Loads glyph index of f at the face's size and renders it in its slot.
bool load(typeface& f, FT_UInt index) {
  if (FT_Error e = ft.load_glyph(f.face, index, FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
    return fail(f.name, ft_said(e));
  FT_GlyphSlot s = f.face->glyph;
  if (s->format != FT_GLYPH_FORMAT_BITMAP)
    if (FT_Error e = ft.render_glyph(s, FT_RENDER_MODE_MONO)) return fail(f.name, ft_said(e));
  return true;
}

// The pixel size below size at which the glyph in f's slot, rendered at
// size, would fit a cell fit dots wide and f's rows, on its baseline:
// its advance and its drawing scaled by the room over the reach, where
// it reaches past the cell; size itself when it fits.
int fitting(const typeface& f, int fit, int size) {
  FT_GlyphSlot s = f.face->glyph;
  // A glyph with no drawing (a space) has its advance alone.
  long right = (s->advance.x + 32) / 64, top = s->bitmap.rows > 0 ? s->bitmap_top : 0;
  long bottom = top - long(s->bitmap.rows);
  if (s->bitmap_left + long(s->bitmap.width) > right)
    right = s->bitmap_left + long(s->bitmap.width);
  long n = size;
  if (right > fit) n = size * fit / right;
  if (top > f.base && f.base > 0 && size * f.base / top < n) n = size * f.base / top;
  if (bottom < f.base - f.rows && f.rows > f.base && size * (f.rows - f.base) / -bottom < n)
    n = size * (f.rows - f.base) / -bottom;
  if (right <= fit && top <= f.base && bottom >= f.base - f.rows) return size;
  if (n >= size) n = size - 1;
  return n < 1 ? 1 : static_cast<int>(n);
}

// Renders glyph index of f into k, placed in the font's cell, and no more
// than fit dots wide when fit is not 0: an outline font is asked at the
// size that fits, size, which the caller sets back, and a bitmap font's
// glyph is cut.
bool render_at(typeface& f, FT_UInt index, kept& k, int fit, int& size) {
  auto& fs = *state_of<fonts_state>;
  FT_Face face = f.face;
  if (!load(f, index)) return false;
  for (int at; fit > 0 && FT_IS_SCALABLE(face) && (at = fitting(f, fit, size)) < size;) {
    size = at;
    if (FT_Error e = ft.set_pixel_sizes(face, 0, static_cast<FT_UInt>(size)))
      return fail(f.name, ft_said(e));
    if (!load(f, index)) return false;
  }
  FT_GlyphSlot s = face->glyph;
  const FT_Bitmap& b = s->bitmap;
  long adv = (s->advance.x + 32) / 64;
  if (b.rows > unsigned(px_max) || b.width > unsigned(dots_max) || adv > dots_max || adv < 0) {
    std::snprintf(fs.why, sizeof fs.why,
                  "font %.200s: a glyph of %u by %u dots: at most %d rows by %d dots are drawn",
                  f.name, b.width, b.rows, px_max, dots_max);
    return false;
  }
  if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY &&
      b.rows * b.width != 0)
    return fail(f.name, "a glyph is in colour, not in dots");
  // The cell is the advance wide, or as wide as the drawing reaches.
  long w = adv, left = s->bitmap_left;
  if (left + long(b.width) > w) w = left + long(b.width);
  if (w > dots_max) w = dots_max;
  if (fit > 0 && w > fit) w = fit;
  int stride = static_cast<int>((w + 7) / 8);
  k.w = static_cast<int>(w);
  k.bits = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(stride) * f.rows + 1, 1));
  if (k.bits == nullptr) return fail(f.name, "no memory for a glyph");
  int pitch = b.pitch < 0 ? -b.pitch : b.pitch;
  for (unsigned y = 0; y < b.rows; y++) {
    long row = f.base - s->bitmap_top + long(y);
    if (row < 0 || row >= f.rows) continue;  // a drawing past the cell is cut
    const unsigned char* src = b.buffer + long(b.pitch < 0 ? b.rows - 1 - y : y) * pitch;
    for (unsigned x = 0; x < b.width; x++) {
      bool on =
          b.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x / 8] >> (7 - x % 8) & 1) != 0 : src[x] >= 128;
      long col = left + long(x);
      if (on && col >= 0 && col < w) k.bits[row * stride + col / 8] |= 0x80 >> col % 8;
    }
  }
  return true;
}

// Renders glyph index of f into k as render_at does, and sets the face
// back to its size after a glyph drawn smaller to fit.
bool render(typeface& f, FT_UInt index, kept& k, int fit) {
  int size = f.px;
  bool ok = render_at(f, index, k, fit, size);
  if (size != f.px)
    if (FT_Error e = ft.set_pixel_sizes(f.face, 0, static_cast<FT_UInt>(f.px))) {
      std::free(k.bits);
      k.bits = nullptr;
      ok = fail(f.name, ft_said(e));
    }
  return ok;
}

// The index of the glyph of cp in f, or 0 when it has none.
FT_UInt glyph_index(const typeface& f, char32_t cp) {
  unsigned code = jis_code(f.enc, cp);
  return code != 0 || cp == 0 ? ft.char_index(f.face, code) : 0;
}

// fontconfig's fonts in the order it matches them to what a fallback
// asks, the pattern that has no character set: the first of them that
// has a character is the one it matches to that character, as the
// character set comes before the family among what it matches, and
// nothing of the pattern before it. Sorted once for the process, when a
// fallback is first asked for; -1 in order_state when it gave none.
FcFontSet* order;
int order_state;

// For each block of 256 code points, the fonts of order that have one
// of its characters and that no font before them has: their count, then
// their places in order, as the fonts to try for a character of the
// block. Found when the block is first asked about, for the process;
// one with none holds its count, 0.
constexpr int nblocks = 0x110000 >> 8;
int* blocks[nblocks];

// The fonts of block b (blocks), or nullptr when fontconfig gives no
// order or there is no memory.
int* block_fonts(unsigned b) {
  if (blocks[b] != nullptr) return blocks[b];
  if (order_state == 0) {
    order_state = -1;
    FcPattern* p = fc.pattern_create();
    fc.substitute(config, p, FcMatchPattern);
    fc.default_substitute(p);
    FcResult r;
    order = fc.font_sort(config, p, FcFalse, nullptr, &r);
    fc.pattern_destroy(p);
    if (order != nullptr) order_state = 1;
  }
  if (order_state < 0) return nullptr;
  // The characters of the block that no font taken so far has.
  FcCharSet* left = fc.charset_create();
  if (left == nullptr) return nullptr;
  for (char32_t c = b << 8; c < (b + 1) << 8; c++) fc.charset_add(left, c);
  int fonts[257], n = 0, missing = 256;
  for (int i = 0; i < order->nfont && missing > 0 && n < 256; i++) {
    FcCharSet* has;
    if (fc.get_charset(order->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
        fc.charset_common(has, left) == 0)
      continue;
    fonts[++n] = i;
    for (char32_t c = b << 8; c < (b + 1) << 8; c++)
      if (fc.charset_has(has, c) && fc.charset_has(left, c)) {
        fc.charset_del(left, c);
        missing--;
      }
  }
  fc.charset_destroy(left);
  fonts[0] = n;
  auto* kept = static_cast<int*>(std::malloc(sizeof(int) * (n + 1)));
  if (kept != nullptr) std::memcpy(kept, fonts, sizeof(int) * (n + 1));
  return blocks[b] = kept;
}

// The fallback of font m of fontconfig's, opened at px pixels unless it
// is open already: its place, or -1 when it does not open, or is a font
// of the chain, which lacks what the fallback is asked for.
int open_fallback(FcPattern* m, int px) {
  auto& fs = *state_of<fonts_state>;
  FcChar8* name;
  if (fc.get_string(m, FC_FILE, 0, &name) != FcResultMatch) return -1;
  const char* file = reinterpret_cast<const char*>(name);
  int index = 0;
  fc.get_integer(m, FC_INDEX, 0, &index);
  struct stat st;
  if (stat(file, &st) == 0) {
    auto dev = static_cast<unsigned long>(st.st_dev), ino = static_cast<unsigned long>(st.st_ino);
    int i = face_of(dev, ino, index, px, true);
    if (i >= 0) return i;
    for (int j = 0; j < fs.nfaces; j++)
      if (fs.faces[j].ino == ino && fs.faces[j].dev == dev && fs.faces[j].index == index) return -1;
  }
  typeface* f = add_face(file);
  if (f == nullptr) return -1;
  f->fallback = true;
  if (!open_face(*f, file, index, px) || f->face == nullptr) {
    close_face(*f);
    return -1;
  }
  return fs.nfaces++;
}

}  // namespace

const char* open_fonts(const char* list, int px) {
  const char* why = state_of<fonts_state>->why;
  if (!load_ft()) return why;
  for (const char* at = list;;) {
    const char* comma = std::strchr(at, ',');
    std::size_t n = comma != nullptr ? static_cast<std::size_t>(comma - at) : std::strlen(at);
    if (n == 0) return "a font list holds an empty name";
    char name[1024];
    if (n >= sizeof name) return "a font's name is longer than 1023 bytes";
    std::memcpy(name, at, n);
    name[n] = '\0';
    if (!open_one(name, px)) return why;
    if (comma == nullptr) return nullptr;
    at = comma + 1;
  }
}

int font_count() { return state_of<fonts_state>->nfaces; }

void font_metrics(int i, int& rows, int& base) {
  auto& fs = *state_of<fonts_state>;
  rows = fs.faces[i].rows;
  base = fs.faces[i].base;
}

int font_glyph(int i, char32_t cp, cell& g) {
  auto& fs = *state_of<fonts_state>;
  typeface& f = fs.faces[i];
  kept* k = f.size != 0 ? &slot(f, cp) : nullptr;
  if (k == nullptr || k->cp == empty_slot) {
    FT_UInt index = glyph_index(f, cp);
    if (index == 0) return 0;
    kept n{cp, 0, nullptr};
    // A fallback's glyph takes the cell of the character on a terminal.
    int fit = f.fallback ? (columns(cp) * f.px / 2 > 0 ? columns(cp) * f.px / 2 : 1) : 0;
    if (!render(f, index, n, fit)) return -1;
    // The glyph's bytes are counted first, so that a larger table is
    // made only where both fit.
    long bytes = static_cast<long>((n.w + 7) / 8) * f.rows + 1;
    fs.kept_bytes += bytes;
    fs.last_kept = fs.kept_bytes <= fs.glyphs_room && room(f);
    if (!fs.last_kept) {
      fs.kept_bytes -= bytes;
      // Past the room for glyphs, this one lives until the next.
      std::free(fs.loose);
      fs.loose = n.bits;
      g = cell{n.w, f.rows, f.base, n.bits};
      return 1;
    }
    k = &slot(f, cp);
    *k = n;
    f.used++;
  } else {
    fs.last_kept = true;
  }
  g.w = k->w;
  g.rows = f.rows;
  g.base = f.base;
  g.bits = k->bits;
  return 1;
}

bool glyph_kept() { return state_of<fonts_state>->last_kept; }

int fallback(char32_t cp, int px) {
  if (cp >= 0x110000 || !load_ft() || !load_fc()) return -1;
  auto& fs = *state_of<fonts_state>;
  // The fallbacks already open are tried first, without fontconfig; a
  // glyph that does not draw (one in colour) is none.
  cell g;
  for (int i = 0; i < fs.nfaces; i++)
    if (fs.faces[i].fallback && font_glyph(i, cp, g) == 1) return i;
  int* fonts = block_fonts(cp >> 8);
  if (fonts == nullptr) return -1;
  // The first font of the block that has cp is the one that fontconfig
  // matches to it: none when that one does not open, or lacks it after
  // all.
  for (int k = 1; k <= fonts[0]; k++) {
    bool failed = fonts[k] < 0;  // one that did not open is -1 - its place
    FcPattern* m = order->fonts[failed ? -1 - fonts[k] : fonts[k]];
    FcCharSet* has;
    if (fc.get_charset(m, FC_CHARSET, 0, &has) != FcResultMatch || !fc.charset_has(has, cp))
      continue;
    int i = failed ? -1 : open_fallback(m, px);
    if (i < 0 && !failed) fonts[k] = -1 - fonts[k];
    return i >= 0 && font_glyph(i, cp, g) == 1 ? i : -1;
  }
  return -1;
}

const char* font_error() { return state_of<fonts_state>->why; }

namespace {

int by_name(const void* a, const void* b) {
  return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

// Lines or names gathered to be sorted, each allocated.
struct gathered {
  char** items = nullptr;
  int n = 0, room = 0;
};

// Adds a copy of s to g: false when there is no memory.
bool gather(gathered& g, const char* s) {
  char* t = copy(s);
  if (t == nullptr || !grow(g.items, g.room, g.n + 1, 64)) {
    std::free(t);
    return false;
  }
  g.items[g.n++] = t;
  return true;
}

void free_gathered(gathered& g) {
  for (int i = 0; i < g.n; i++) std::free(g.items[i]);
  std::free(g.items);
  g = gathered{};
}

// The names of the font files in dir and the folders below it, down to
// depth more levels, as -f takes them (font_file): without their suffix.
// A name that -f would take for a pattern or split is left out. False
// when there is no memory.
bool stems_in(const char* dir, int depth, gathered& stems) {
  DIR* d = opendir(dir);
  if (d == nullptr) return true;
  bool ok = true;
  while (dirent* e = ok ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.') continue;
    char here[4096];
    int len = std::snprintf(here, sizeof here, "%s/%s", dir, e->d_name);
    struct stat st;
    if (len < 0 || len >= static_cast<int>(sizeof here) || stat(here, &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth > 0) ok = stems_in(here, depth - 1, stems);
      continue;
    }
    std::size_t n = std::strlen(e->d_name);
    for (const char* x : suffixes) {
      std::size_t k = std::strlen(x);
      if (n <= k || std::strcmp(e->d_name + n - k, x) != 0) continue;
      char stem[256];
      std::snprintf(stem, sizeof stem, "%.*s", static_cast<int>(n - k), e->d_name);
      if (std::strchr(stem, ':') == nullptr && std::strchr(stem, ',') == nullptr)
        ok = gather(stems, stem);
      break;
    }
  }
  closedir(d);
  return ok;
}

// The line of fontconfig's font f: its family and style, its sizes and its
// file, each name quoted as in a message, for a name of the system may
// hold controls.
void fc_line(FcPattern* f, char (&line)[4096 + 512]) {
  FcChar8 *family = nullptr, *style = nullptr, *file = nullptr;
  FcBool scalable = FcFalse;
  double size = 0;
  fc.get_string(f, FC_FAMILY, 0, &family);
  fc.get_string(f, FC_STYLE, 0, &style);
  fc.get_string(f, FC_FILE, 0, &file);
  fc.get_bool(f, FC_SCALABLE, 0, &scalable);
  char sizes[32];
  if (scalable)
    std::snprintf(sizes, sizeof sizes, "any size");
  else if (fc.get_double(f, FC_PIXEL_SIZE, 0, &size) == FcResultMatch)
    std::snprintf(sizes, sizeof sizes, "%.0f px", size);
  else
    std::snprintf(sizes, sizeof sizes, "fixed size");
  auto str = [](FcChar8* s) { return s != nullptr ? reinterpret_cast<const char*>(s) : ""; };
  char fam[1024], sty[512];
  std::snprintf(fam, sizeof fam, "%s", quote(str(family)));
  std::snprintf(sty, sizeof sty, "%s", quote(str(style)));
  // An empty name stays empty, as it was, rather than ''.
  std::snprintf(line, sizeof line, "%s:style=%s\t%s\t%s\n", family != nullptr && *family ? fam : "",
                style != nullptr && *style ? sty : "", sizes,
                file != nullptr && *file ? quote(str(file)) : "");
}

// The line of the font file that -f stem opens, path, when it opens: the
// name, its sizes and its file; false when it does not open.
bool file_line(const char* stem, const char* path, char (&line)[4096 + 512]) {
  typeface* f = add_face(stem);
  if (f == nullptr) return false;
  bool ok = open_face(*f, path, 0, 16);
  if (ok) {
    char sizes[128] = "any size";
    FT_Face face = f->face;
    int at = 0;
    for (int i = 0; !FT_IS_SCALABLE(face) && i < face->num_fixed_sizes && at < 100; i++)
      at += std::snprintf(sizes + at, sizeof sizes - at, "%s%ld", i > 0 ? ", " : "",
                          (face->available_sizes[i].y_ppem + 32) / 64);
    if (at > 0) std::snprintf(sizes + at, sizeof sizes - at, " px");
    char name[1024];
    std::snprintf(name, sizeof name, "%s", f->name);
    std::snprintf(line, sizeof line, "%s\t%s\t%s\n", name, sizes, quote(path));
  }
  close_face(*f);
  return ok;
}

// Adds to lines the font files of the font folders that fontconfig does
// not show (files holds those it does), each once, by the name that -f
// takes and the file it opens: Debian's fontconfig hides the X11 bitmap
// fonts. A file that FreeType does not open as a font is left out. False
// when there is no memory.
bool folder_fonts(gathered& lines, gathered& files) {
  char dirs[4][4096];
  int n = font_folders(dirs);
  gathered stems;
  bool ok = true;
  for (int i = 0; i < n && ok; i++) ok = stems_in(dirs[i], 4, stems);
  if (stems.n > 0) std::qsort(stems.items, stems.n, sizeof *stems.items, by_name);
  if (files.n > 0) std::qsort(files.items, files.n, sizeof *files.items, by_name);
  for (int i = 0; i < stems.n && ok; i++) {
    char path[4096], line[4096 + 512];
    const char* p = path;
    if ((i > 0 && std::strcmp(stems.items[i], stems.items[i - 1]) == 0) ||
        !font_file(stems.items[i], path) ||
        (files.n > 0 &&
         std::bsearch(&p, files.items, files.n, sizeof *files.items, by_name) != nullptr))
      continue;
    if (file_line(stems.items[i], path, line)) ok = gather(lines, line);
  }
  free_gathered(stems);
  return ok;
}

}  // namespace

const char* list_fonts(void (*put)(const char* line)) {
  if (!load_fc()) return state_of<fonts_state>->why;
  FcPattern* p = fc.pattern_create();
  FcObjectSet* os =
      fc.objectset_build(FC_FAMILY, FC_STYLE, FC_PIXEL_SIZE, FC_SCALABLE, FC_FILE, nullptr);
  FcFontSet* set = fc.font_list(config, p, os);
  fc.objectset_destroy(os);
  fc.pattern_destroy(p);
  if (set == nullptr) return "fontconfig gives no list of fonts";
  gathered lines, files;
  bool ok = true;
  for (int i = 0; ok && i < set->nfont; i++) {
    char line[4096 + 512];
    fc_line(set->fonts[i], line);
    FcChar8* file;
    ok = gather(lines, line) && (fc.get_string(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
                                 gather(files, reinterpret_cast<const char*>(file)));
  }
  fc.fontset_destroy(set);
  // The fonts of the folders need FreeType to be opened; without it they
  // are left out, as fontconfig's are listed without it.
  if (ok && load_ft()) ok = folder_fonts(lines, files);
  free_gathered(files);
  if (!ok) {
    free_gathered(lines);
    return "no memory for the list of fonts";
  }
  if (lines.n == 0) return "no font to list: fontconfig knows none, and the font folders hold none";
  std::qsort(lines.items, lines.n, sizeof *lines.items, by_name);
  for (int i = 0; i < lines.n; i++) put(lines.items[i]);
  free_gathered(lines);
  return nullptr;
}

void free_fonts(fonts_state& s) {
  for (int i = 0; i < s.nfaces; i++) close_face(s.faces[i]);
  s.nfaces = 0;
  s.kept_bytes = 0;
  std::free(s.loose);
  s.loose = nullptr;
}

// For the tests alone (fonts.h).
void close_fonts() { free_fonts(*state_of<fonts_state>); }

}  // namespace sobrel
