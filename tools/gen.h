// gen.h: what the table generators of tools/ share: failing with a message, iconv, UTF-8.
#ifndef SOBREL_TOOLS_GEN_H
#define SOBREL_TOOLS_GEN_H

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "utf8/codec.h"

namespace gen {

// The generator's name in its messages: each defines it.
extern const char name[];

// One line on stderr, the generator's name and the message, then exit 1.
[[noreturn]] __attribute__((format(printf, 1, 2))) inline void die(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::fprintf(stderr, "%s: ", name);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
  std::fputc('\n', stderr);
  std::exit(1);
}

inline iconv_t opencd(const char *to, const char *from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) die("iconv cannot convert %s to %s: %s", from, to, std::strerror(errno));
  return cd;
}

// Appends u to s in UTF-8, as the tool encodes it.
inline void utf8(std::string &s, char32_t u) {
  unsigned char b[4];
  s.append(reinterpret_cast<const char *>(b), sobrel::encode_utf8(u, b));
}

}  // namespace gen

#endif
