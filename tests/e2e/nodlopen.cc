// nodlopen.cc: a dlopen that finds no library, preloaded so that a test sees a system without
// FreeType.
#include <dlfcn.h>

extern "C" void* dlopen(const char*, int) noexcept { return nullptr; }
extern "C" char* dlerror() noexcept { return const_cast<char*>("not found (the test's dlopen)"); }
