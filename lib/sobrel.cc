// sobrel.cc: the library's engines (include/sobrel.h): each holds a state of every part of a
// banner and runs sobrel-utf8's run fed its text in pieces, as the command draws -m TEXT.
#include "sobrel.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "banner/banner.h"
#include "banner/cells.h"
#include "banner/dense.h"
#include "banner/lines.h"
#include "banner/picture.h"
#include "glyph/fonts.h"
#include "input/input.h"
#include "output/out.h"
#include "output/out_lib.h"
#include "output/png.h"
#include "sobrel-utf8/draw.h"
#include "sobrel-utf8/figlet.h"
#include "sobrel-utf8/options.h"
#include "sobrel-utf8/run.h"
#include "text/quote.h"
#include "utf8/reader.h"

// An engine: a state of every part of a banner, which its calls put in
// force, and its own command line and status.
struct sobrel_engine {
  sobrel::out_state out;
  sobrel::lib_streams streams;
  sobrel::compose_state compose;
  sobrel::lines_state lines;
  sobrel::dense_state dense;
  sobrel::cells_state cells;
  sobrel::picture_state picture;
  sobrel::png_state png;
  sobrel::reader_state reader;
  sobrel::input_state input;
  sobrel::fonts_state fonts;
  sobrel::draw_state draw;
  sobrel::run_state run;
  sobrel::figlet_state figlet;

  // The command line, "sobrel-utf8 --NAME[=VALUE]... -m ''", whose strings
  // the run's options point into: argv's strings are in args.
  char* args = nullptr;
  char** argv = nullptr;
  int argc = 0;
  int status = SOBREL_OK;
  bool running = false;  // the run waits for more text
  bool closed = false;
};

namespace {

using namespace sobrel;

// The parts' scratch, and what the process holds for every banner (the
// libraries loaded, the tables made once), are shared: an engine's call
// runs alone.
pthread_mutex_t calls = PTHREAD_MUTEX_INITIALIZER;

// Set on a thread while it runs a call, so that a write function that
// calls back in is told, not left waiting for itself; and the engine whose
// call it is.
thread_local bool in_call;
thread_local sobrel_engine* calling;

char nothing[] = "";

// Puts the engine's states in force for one of its calls.
void enter(sobrel_engine* e) {
  pthread_mutex_lock(&calls);
  in_call = true;
  calling = e;
  me = "sobrel-utf8";
  state_of<out_state> = &e->out;
  state_of<lib_streams> = &e->streams;
  state_of<lines_state> = &e->lines;
  state_of<dense_state> = &e->dense;
  state_of<cells_state> = &e->cells;
  state_of<picture_state> = &e->picture;
  state_of<png_state> = &e->png;
  state_of<reader_state> = &e->reader;
  state_of<input_state> = &e->input;
  state_of<fonts_state> = &e->fonts;
  state_of<draw_state> = &e->draw;
  state_of<run_state> = &e->run;
  state_of<figlet_state> = &e->figlet;
  put_compose(e->compose);
}

// Takes back what of them lives in the process's globals.
void leave(sobrel_engine* e) {
  take_compose(e->compose);
  in_call = false;
  calling = nullptr;
  pthread_mutex_unlock(&calls);
}

// A report of the engine itself, worded as the command words its own.
void say_of(sobrel_engine* e, const char* what) {
  enter(e);
  complain(what, "");
  leave(e);
}

// Whether the n bytes at name are the whole name of one of the command's
// long options, but -m's, whose place the text takes: an abbreviation,
// which the command's parser would take, is none.
bool takes(const char* name, std::size_t n) {
  for (const option_row& r : option_table())
    if (std::strlen(r.name) == n && std::strncmp(r.name, name, n) == 0)
      return std::strcmp(r.name, "message") != 0;
  return false;
}

// The engine's command line from the options, each as --NAME[=VALUE],
// then -m "", whose line end ends the text. Returns the option refused,
// or nullptr; false in ok when there is no memory.
const char* command_line(sobrel_engine* e, const char* const* options, bool& ok) {
  ok = false;
  std::size_t bytes = sizeof "sobrel-utf8" + sizeof "-m" + 1, n = 0;
  for (const char* const* o = options; o != nullptr && *o != nullptr; o++, n++)
    bytes += std::strlen(*o) + 3;
  e->args = static_cast<char*>(std::malloc(bytes));
  e->argv = static_cast<char**>(std::malloc(sizeof(char*) * (n + 4)));
  if (e->args == nullptr || e->argv == nullptr) return nullptr;
  ok = true;
  char* at = e->args;
  auto add = [&](const char* prefix, const char* s) {
    e->argv[e->argc++] = at;
    std::size_t k = std::strlen(prefix), m = std::strlen(s);
    std::memcpy(at, prefix, k);
    std::memcpy(at + k, s, m + 1);
    at += k + m + 1;
  };
  add("", "sobrel-utf8");
  for (const char* const* o = options; o != nullptr && *o != nullptr; o++) {
    const char* eq = std::strchr(*o, '=');
    if (!takes(*o, eq != nullptr ? static_cast<std::size_t>(eq - *o) : std::strlen(*o))) return *o;
    add("--", *o);
  }
  add("", "-m");
  add("", "");
  e->argv[e->argc] = nullptr;
  return nullptr;
}

// The engine's status after its run ended with status: a run that ends
// with 1 drew its banner with reports, unless its output failed, or
// refused its options or its text before anything was drawn.
int status_of(sobrel_engine* e, int status) {
  if (e->streams.failed) return SOBREL_FAILED;
  if (status == 0) return SOBREL_OK;
  return e->run.drawn ? SOBREL_REPORTED : SOBREL_REFUSED;
}

}  // namespace

extern "C" {

const char* sobrel_version(void) { return SOBREL_VERSION; }

sobrel_engine* sobrel_new(const char* const* options, sobrel_write_fn out, sobrel_write_fn report,
                          void* user) {
  // The writers' tables are aligned for the vector loads that read them.
  constexpr std::size_t align = alignof(sobrel_engine);
  void* room = std::aligned_alloc(align, (sizeof(sobrel_engine) + align - 1) / align * align);
  if (room == nullptr) return nullptr;
  auto* e = new (room) sobrel_engine{};
  e->streams.out = out;
  e->streams.report = report;
  e->streams.user = user;
  e->streams.left_out = usage;
  if (in_call) {
    e->status = SOBREL_BUSY;
    return e;
  }
  bool ok;
  if (const char* bad = command_line(e, options, ok)) {
    // Named as the command's parser names an option it does not know,
    // within the bounds of a message.
    char given[72], what[160];
    std::snprintf(given, sizeof given, "--%.60s", bad);
    std::snprintf(what, sizeof what, "unknown option: %s", quote(given));
    say_of(e, what);
    e->status = SOBREL_REFUSED;
    return e;
  }
  if (!ok) {
    sobrel_free(e);
    return nullptr;
  }
  if (out == nullptr) {
    say_of(e, "no write function for the banner");
    e->status = SOBREL_REFUSED;
    return e;
  }
  enter(e);
  // The process's environment; the library has no terminal of its own
  // (sobrel-utf8/cmdline_none.cc), whatever its caller's output is.
  int status = start_fed(e->argc, e->argv, this_environment());
  // A run that ends before its text refused it or answered in its place
  // (--help, --version).
  if (status >= 0)
    e->status = status_of(e, status);
  else
    e->running = true;
  leave(e);
  return e;
}

int sobrel_write(sobrel_engine* e, const char* text, size_t n) {
  if (in_call) return SOBREL_BUSY;
  if (e->closed) return SOBREL_REFUSED;
  // An engine refused or stopped stays so; one that answered in place of
  // a banner (--help) has nothing to draw.
  if (e->status != SOBREL_OK || !e->running) return e->status;
  if (std::memchr(text, '\0', n) != nullptr) {
    say_of(e, "message: the text holds a NUL byte, which no command line can");
    // Nothing more is drawn: the run is left where it stands.
    e->status = SOBREL_REFUSED;
    e->running = false;
    return e->status;
  }
  enter(e);
  feed(reinterpret_cast<const unsigned char*>(text), static_cast<long>(n));
  // The blocks that are complete go out now: a caller that writes a line
  // at a time sees each block when its text has come.
  send();
  bool failed = e->streams.failed;
  leave(e);
  return failed ? SOBREL_FAILED : SOBREL_OK;
}

int sobrel_close(sobrel_engine* e) {
  if (in_call) return SOBREL_BUSY;
  e->closed = true;
  if (!e->running) return e->status;
  enter(e);
  e->running = false;
  e->status = status_of(e, end_fed());
  leave(e);
  return e->status;
}

int sobrel_status(const sobrel_engine* e) { return e->status; }

const char* sobrel_message(const sobrel_engine* e) {
  return e->streams.said != nullptr ? e->streams.said : nothing;
}

void sobrel_free(sobrel_engine* e) {
  // An engine is not freed from its own write functions, whose call is
  // still drawing it.
  if (e == nullptr || e == calling) return;
  // From a write function of another engine's call, which holds the
  // lock already, the states are freed by their own references alone.
  bool outside = !in_call;
  if (outside) enter(e);
  free_run(e->run);
  free_figlet(e->figlet);
  free_cells(e->cells);
  free_picture(e->picture);
  free_png(e->png);
  free_draw(e->draw);
  free_fonts(e->fonts);
  if (outside) leave(e);
  std::free(e->streams.said);
  std::free(e->args);
  std::free(e->argv);
  e->~sobrel_engine();
  std::free(e);
}

int sobrel_render(const char* const* options, const char* text, size_t n, sobrel_write_fn out,
                  void* user, char** message) {
  if (message != nullptr) *message = nullptr;
  sobrel_engine* e = sobrel_new(options, out, nullptr, user);
  if (e == nullptr) return SOBREL_FAILED;
  int status = sobrel_write(e, text, n);
  if (status == SOBREL_OK) status = sobrel_close(e);
  if (message != nullptr && e->streams.said_len > 0) {
    *message = e->streams.said;
    e->streams.said = nullptr;
  }
  sobrel_free(e);
  return status;
}
}
