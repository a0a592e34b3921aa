// forms.cc: the choice of the form of sobrel-utf8's line writer, from SOBREL_CPU or the best
// that runs here (see forms.h).
#include "banner/forms.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sobrel {

namespace {

constexpr const char* names[nforms] = {"none", "sse2", "avx2", "avx512"};

bool chosen;
form in_force;

form best() {
  form f = none;
  for (int i = none; i < nforms; i++)
    if (runs(static_cast<form>(i))) f = static_cast<form>(i);
  return f;
}

// SOBREL_CPU's form where it names one that runs; otherwise the best,
// with a line on standard error when it names another, so that a test
// meant for a form does not pass unseen on another. The line goes to the
// standard error stream itself: the tests and the fuzz target, which run
// this core too, have no diagnostics of the driver. The text is ASCII, so
// a Windows console shows it as it is.
form from_env() {
  form f = best();
  const char* want = std::getenv("SOBREL_CPU");
  if (want == nullptr || *want == '\0') return f;
  for (int i = none; i < nforms; i++)
    if (std::strcmp(want, names[i]) == 0) {
      if (runs(static_cast<form>(i))) return static_cast<form>(i);
      std::fprintf(stderr,
                   "sobrel-utf8: SOBREL_CPU=%s: this processor or build cannot run that form; %s "
                   "is used\n",
                   want, names[f]);
      return f;
    }
  std::fprintf(stderr,
               "sobrel-utf8: SOBREL_CPU=%s: not a form (none, sse2, avx2, avx512); %s is used\n",
               want, names[f]);
  return f;
}

}  // namespace

// For the tests alone (forms.h).
const char* form_name(form f) { return names[f]; }

form lines_form() {
  if (!chosen) {
    in_force = from_env();
    chosen = true;
  }
  return in_force;
}

// For the tests alone (forms.h).
void set_lines_form(form f) {
  in_force = f;
  chosen = true;
}

}  // namespace sobrel
