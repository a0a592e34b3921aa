// dl.cc: a library of the system opened with dlopen, its functions
// bound by name (dl.h).
#include "output/dl.h"

#include <dlfcn.h>

#include <cstring>

namespace sobrel {

dl_result dl_bind(const char* so, const dl_binding* list, std::size_t n, const char*& why) {
  // Lazy: the library's own calls into others are resolved as they are
  // first made, not all at the start; local: its names do not join those
  // of the program.
  void* h = dlopen(so, RTLD_LAZY | RTLD_LOCAL);
  if (h == nullptr) {
    why = dlerror();
    return dl_result::absent;
  }
  for (std::size_t i = 0; i < n; i++) {
    void* p = dlsym(h, list[i].name);
    if (p == nullptr) {
      why = list[i].name;
      return dl_result::lacking;
    }
    // A POSIX dlsym result converts to a function pointer.
    std::memcpy(list[i].to, &p, sizeof p);
  }
  return dl_result::bound;
}

}  // namespace sobrel
