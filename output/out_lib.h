// out_lib.h: standard output and standard error of a run of the library: the write functions of
// the engine that runs.
#ifndef SOBREL_OUTPUT_OUT_LIB_H
#define SOBREL_OUTPUT_OUT_LIB_H

#include <cstddef>

#include "base/state.h"

namespace sobrel {

// Takes n bytes at p with the user pointer; 0, or anything else for a
// failure.
using write_fn = int (*)(void* user, const char* p, std::size_t n);

// Where the run in progress writes: its banner to out, each message to
// report when there is one, and the messages kept in said (said_len bytes, NUL-terminated once
// there are any). failed is set once out has failed. The
// library sets them before each run, and the runs of a process take
// turns.
struct lib_streams {
  write_fn out;
  write_fn report;
  void* user;
  bool failed;
  char* said;
  std::size_t said_len;
  std::size_t said_size;
  // A text that is neither reported nor kept: the command's usage lines,
  // which are for a person at a command line.
  const char* left_out;
};

}  // namespace sobrel

#endif
