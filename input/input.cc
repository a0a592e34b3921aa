// input.cc: the input of both commands over the platform's binary file calls.
#include "input/input.h"

#include <cerrno>

#include "input/filein.h"
#include "output/out.h"
#include "text/dostext.h"

namespace sobrel {

int open_input(const char* path) {
  auto& in = *state_of<input_state>;
  in.fd = path == nullptr ? file_stdin() : file_open(path);
  if (in.fd < 0) return errno ? errno : EIO;
  if (path != nullptr && file_isdir(in.fd)) {
    close_input();
    return EISDIR;
  }
  in.ended = false;
  in.live = file_can_wait(in.fd);
  return 0;
}

bool input_is_output() { return file_is_output(state_of<input_state>->fd); }

long read_input(unsigned char* p, long n) {
  auto& in = *state_of<input_state>;
  if (in.live && file_would_wait(in.fd)) send();
  return file_read(in.fd, p, n);
}

// A piece may hold nothing but CRs: read on until there is text.
long read_dos(unsigned char* p, long n) {
  auto& in = *state_of<input_state>;
  while (!in.ended) {
    long got = read_input(p, n);
    if (got <= 0) return got;
    if (long m = dostext(p, got, in.ended); m > 0) return m;
  }
  return 0;
}

bool identify_input(input_id& id) {
  id = input_id{};
  return file_identify(state_of<input_state>->fd, id);
}

void close_input() {
  auto& in = *state_of<input_state>;
  if (in.fd > 0) file_close(in.fd);
  in.fd = -1;
}

}  // namespace sobrel
