// png_dl.cc: PNG through libpng, opened with dlopen when a picture is asked for.
//
// libpng is loaded at run time, not linked, so that the command starts as
// fast as it did and its package depends on the C library alone: only a
// PNG picture needs it (the package recommends libpng16-16). The few
// functions called are looked up by name and called through pointers of
// their own types, in which libpng's structures are opaque; nothing
// outside this file sees them.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "output/dl.h"
#include "output/out.h"
#include "output/png.h"

namespace sobrel {

bool png_built = true;

namespace {

// libpng's constants for the picture's header (png.h of libpng 1.6).
constexpr int color_type_palette = 3, interlace_none = 0, compression_default = 0,
              filter_default = 0;

using error_fn = void (*)(void* png, const char* msg);
using write_fn = void (*)(void* png, unsigned char* data, std::size_t n);
using flush_fn = void (*)(void* png);

// libpng's functions: the process's, bound once for every picture.
struct {
  const char* (*get_libpng_ver)(void*);
  void* (*create_write_struct)(const char*, void*, error_fn, error_fn);
  void* (*create_info_struct)(void*);
  void (*set_write_fn)(void*, void*, write_fn, flush_fn);
  void (*set_user_limits)(void*, unsigned, unsigned);
  void (*set_IHDR)(void*, void*, unsigned, unsigned, int, int, int, int, int);
  void (*set_PLTE)(void*, void*, const unsigned char*, int);
  void (*set_tRNS)(void*, void*, const unsigned char*, int, const void*);
  void (*write_info)(void*, void*);
  void (*write_row)(void*, const unsigned char*);
  void (*write_end)(void*, void*);
  void (*destroy_write_struct)(void**, void**);
} lib;

// libpng's errors may not return into it: each call below is made under
// a setjmp, and the error jumps back there with its message. Set afresh
// by each call, so not a picture's state.
std::jmp_buf back;

void on_error(void*, const char* msg) {
  auto& pn = *state_of<png_state>;
  std::strncpy(pn.why, msg, sizeof pn.why - 1);
  pn.png_why = pn.why;
  std::longjmp(back, 1);
}

void on_warning(void*, const char*) {}

// The bytes go to the output buffer, in pieces that fit it.
void on_write(void*, unsigned char* data, std::size_t n) {
  constexpr long piece = 1L << 12;
  for (std::size_t at = 0; at < n;) {
    long k = n - at < static_cast<std::size_t>(piece) ? static_cast<long>(n - at) : piece;
    char* p = ready(0, piece);
    std::memcpy(p, data + at, k);
    ready(k, piece);
    at += k;
  }
}

void on_flush(void*) {}

bool load() {
  auto& pn = *state_of<png_state>;
  const dl_binding syms[] = {
      {"png_get_libpng_ver", &lib.get_libpng_ver},
      {"png_create_write_struct", &lib.create_write_struct},
      {"png_create_info_struct", &lib.create_info_struct},
      {"png_set_write_fn", &lib.set_write_fn},
      {"png_set_user_limits", &lib.set_user_limits},
      {"png_set_IHDR", &lib.set_IHDR},
      {"png_set_PLTE", &lib.set_PLTE},
      {"png_set_tRNS", &lib.set_tRNS},
      {"png_write_info", &lib.write_info},
      {"png_write_row", &lib.write_row},
      {"png_write_end", &lib.write_end},
      {"png_destroy_write_struct", &lib.destroy_write_struct},
  };
  const char* what;
  dl_result r = dl_bind("libpng16.so.16", syms, what);
  // The loader's reason, as the fonts' libraries are reported: a library
  // that is there but cannot be loaded is not one that is missing.
  if (r == dl_result::absent)
    std::snprintf(pn.why, sizeof pn.why, "PNG needs libpng (libpng16-16): %s", what);
  if (r == dl_result::lacking)
    std::snprintf(pn.why, sizeof pn.why, "libpng16.so.16 lacks %s", what);
  if (r != dl_result::bound) pn.png_why = pn.why;
  return r == dl_result::bound;
}

}  // namespace

const char* png_start(unsigned width, unsigned height, int depth, const unsigned char* palette,
                      int n, bool clear) {
  auto& pn = *state_of<png_state>;
  if (!load()) return pn.png_why;
  free_png(pn);
  // The version the library names itself is the one it checks against.
  pn.png = lib.create_write_struct(lib.get_libpng_ver(nullptr), nullptr, on_error, on_warning);
  if (pn.png == nullptr) return "libpng could not start a picture";
  if (setjmp(back) != 0) return pn.png_why;
  pn.info = lib.create_info_struct(pn.png);
  lib.set_write_fn(pn.png, nullptr, on_write, on_flush);
  // Its default bounds (a million pixels a side) are for reading
  // untrusted pictures; the format's own are 2^31 - 1.
  lib.set_user_limits(pn.png, 0x7fffffff, 0x7fffffff);
  lib.set_IHDR(pn.png, pn.info, width, height, depth, color_type_palette, interlace_none,
               compression_default, filter_default);
  lib.set_PLTE(pn.png, pn.info, palette, n);
  if (clear) {
    unsigned char alpha = 0;
    lib.set_tRNS(pn.png, pn.info, &alpha, 1, nullptr);
  }
  lib.write_info(pn.png, pn.info);
  return nullptr;
}

bool png_row(const unsigned char* row) {
  auto& pn = *state_of<png_state>;
  if (setjmp(back) != 0) return false;
  lib.write_row(pn.png, row);
  return true;
}

bool png_end() {
  auto& pn = *state_of<png_state>;
  if (setjmp(back) != 0) return false;
  lib.write_end(pn.png, pn.info);
  lib.destroy_write_struct(&pn.png, &pn.info);
  return true;
}

// A picture is open only where libpng was loaded to start it.
void free_png(png_state& s) {
  if (s.png != nullptr) lib.destroy_write_struct(&s.png, &s.info);
}

}  // namespace sobrel
