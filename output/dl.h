// dl.h: a library of the system opened with dlopen when it is first
// needed, and the functions called from it bound by name.
//
// The commands link only the C library: what needs another one, PNG
// (libpng) or the fonts of the system (FreeType, fontconfig, zlib), opens
// it at run time, so that a run that does not need it never loads it.
// POSIX only (dl.cc); the builds without dlopen have neither need.
#ifndef SOBREL_OUTPUT_DL_H
#define SOBREL_OUTPUT_DL_H

#include <cstddef>

namespace sobrel {

// A function of a library: its name, and the address of the pointer that
// takes it, a pointer of the function's own type. A function's pointer is
// as wide as an object's on every system that has dlopen.
struct dl_binding {
  const char* name;
  void* to;
};

// What dl_bind met: every function bound, the library not there, or a
// function that it lacks.
enum class dl_result { bound, absent, lacking };

// Opens the library so (its file name, as the loader looks it up) and
// sets the pointer of each of the n bindings of list to its function.
// When the library is absent, why is the
// loader's reason; when it lacks a function, that function's name. The
// library stays open for the rest of the run.
dl_result dl_bind(const char* so, const dl_binding* list, std::size_t n, const char*& why);

template <std::size_t n>
dl_result dl_bind(const char* so, const dl_binding (&list)[n], const char*& why) {
  return dl_bind(so, list, n, why);
}

}  // namespace sobrel

#endif
