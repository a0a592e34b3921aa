// floor.cc: the libraries of the fonts of the system alone, for the start-up that no use of them
// can beat.
//
//   floor fc PATTERN     fontconfig started and PATTERN matched, the font file printed
//   floor ft FILE        FreeType started and the face of FILE opened
//   floor gz FILE        the gzip stream of FILE inflated whole with zlib, 64 KiB at a time
//
// Each is the least that sobrel-utf8 does for a font of that kind, done by
// a program that does nothing else. It opens the library as the command
// does, with dlopen (RTLD_LAZY), so that it loads the same libraries and no
// other, and uses no C++ library, which the command does not load either;
// bench/fonts.sh times it as it times the command. It fails when the
// library does.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* lib;

// The function name of the library loaded last, as the type of decl.
template <typename T>
T get(T, const char* name) {
  void* p = dlsym(lib, name);
  if (p == nullptr) {
    std::fprintf(stderr, "floor: no %s\n", name);
    std::exit(1);
  }
  T f;
  std::memcpy(&f, &p, sizeof p);
  return f;
}

bool load(const char* so) {
  lib = dlopen(so, RTLD_LAZY | RTLD_LOCAL);
  if (lib == nullptr) std::fprintf(stderr, "floor: %s\n", dlerror());
  return lib != nullptr;
}

int fc(const char* pattern) {
  if (!load("libfontconfig.so.1") || get(&FcInit, "FcInit")() == FcFalse) return 1;
  FcPattern* p = get(&FcNameParse, "FcNameParse")(reinterpret_cast<const FcChar8*>(pattern));
  if (p == nullptr) return 1;
  get(&FcConfigSubstitute, "FcConfigSubstitute")(nullptr, p, FcMatchPattern);
  get(&FcDefaultSubstitute, "FcDefaultSubstitute")(p);
  FcResult r;
  FcPattern* m = get(&FcFontMatch, "FcFontMatch")(nullptr, p, &r);
  FcChar8* file;
  if (m == nullptr ||
      get(&FcPatternGetString, "FcPatternGetString")(m, FC_FILE, 0, &file) != FcResultMatch)
    return 1;
  std::puts(reinterpret_cast<const char*>(file));
  return 0;
}

int ft(const char* file) {
  FT_Library ft;
  FT_Face face;
  if (!load("libfreetype.so.6") || get(&FT_Init_FreeType, "FT_Init_FreeType")(&ft) != 0 ||
      get(&FT_New_Face, "FT_New_Face")(ft, file, 0, &face) != 0)
    return 1;
  std::printf("%ld glyphs\n", face->num_glyphs);
  return 0;
}

int gz(const char* file) {
  if (!load("libz.so.1")) return 1;
  FILE* fp = std::fopen(file, "rb");
  if (fp == nullptr) return 1;
  std::fseek(fp, 0, SEEK_END);
  long size = std::ftell(fp);
  std::rewind(fp);
  auto* in = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
  if (in == nullptr || std::fread(in, 1, static_cast<std::size_t>(size), fp) != std::size_t(size))
    return 1;
  std::fclose(fp);
  z_stream z{};
  // 16 more window bits: a gzip stream.
  if (get(&inflateInit2_, "inflateInit2_")(&z, 15 + 16, ZLIB_VERSION, sizeof z) != Z_OK) return 1;
  auto step = get(&inflate, "inflate");
  z.next_in = in;
  z.avail_in = static_cast<uInt>(size);
  static unsigned char out[65536];
  unsigned long n = 0;
  int r;
  do {
    z.next_out = out;
    z.avail_out = sizeof out;
    r = step(&z, Z_NO_FLUSH);
    n += sizeof out - z.avail_out;
  } while (r == Z_OK);
  std::printf("%lu bytes\n", n);
  return r == Z_STREAM_END ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "fc") == 0) return fc(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "ft") == 0) return ft(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "gz") == 0) return gz(argv[2]);
  std::fprintf(stderr, "usage: floor fc PATTERN | ft FILE | gz FILE\n");
  return 2;
}
