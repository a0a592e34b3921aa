// sobrel.cc: the library's engines (include/sobrel.h) over sobrel-utf8's run: an engine keeps
// its options and its text, and draws them when it is closed, as the command draws -m TEXT.
#include "sobrel.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "output/out.h"
#include "output/out_lib.h"
#include "sobrel-utf8/options.h"
#include "sobrel-utf8/run.h"

struct sobrel_engine {
  char* args;  // the command line's options, "--NAME[=VALUE]", one after another
  long nargs;  // how many
  long args_len;
  char* text;  // the text fed so far, NUL-terminated once there is room
  std::size_t len, size;
  sobrel_write_fn out, report;
  void* user;
  int status;
  bool closed;
  char* said;  // the reports so far, or nullptr
  std::size_t said_len;
};

namespace {

using namespace sobrel;

// A run's state is the process's: the engines draw one at a time.
pthread_mutex_t running = PTHREAD_MUTEX_INITIALIZER;

// Set on a thread while it runs an engine, so that a write function that
// calls back in is told, not left waiting for itself.
thread_local bool in_run;

char nothing[] = "";

int no_out(void*, const char*, std::size_t) { return 0; }

// Appends a report of the engine itself, as the command words its own.
void say_of(sobrel_engine* e, const char* what) {
  std::size_t n = std::strlen("sobrel-utf8: ") + std::strlen(what) + 1;
  char* p = static_cast<char*>(std::realloc(e->said, e->said_len + n + 1));
  if (p == nullptr) return;
  e->said = p;
  std::memcpy(p + e->said_len, "sobrel-utf8: ", 13);
  std::memcpy(p + e->said_len + 13, what, n - 14);
  p[e->said_len + n - 1] = '\n';
  p[e->said_len + n] = '\0';
  if (e->report != nullptr) e->report(e->user, p + e->said_len, n);
  e->said_len += n;
}

// Whether name is one of the command's long options that an engine
// takes: letters, digits and hyphens, not -m's, whose place the text
// takes, nor any abbreviation of it, which the parser would take for it.
bool takes(const char* name, std::size_t n) {
  if (n == 0 || name[0] == '-') return false;
  for (std::size_t i = 0; i < n; i++)
    if (!((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9') ||
          name[i] == '-'))
      return false;
  return !(n <= 7 && std::strncmp(name, "message", n) == 0);
}

// The command line of a run: the command's name, the options, and -m
// with the text when text is set; argv's strings are copies in buf, which
// the parser may reorder. Returns the count, or -1 without memory.
int command_line(const sobrel_engine* e, const char* text, char*& buf, char**& argv) {
  long n = e->args_len + 16 + (text != nullptr ? static_cast<long>(std::strlen(text)) + 4 : 0);
  buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(n)));
  argv = static_cast<char**>(std::malloc(sizeof(char*) * static_cast<std::size_t>(e->nargs + 4)));
  if (buf == nullptr || argv == nullptr) {
    std::free(buf);
    std::free(argv);
    return -1;
  }
  char* at = buf;
  auto add = [&](const char* s, std::size_t k) {
    std::memcpy(at, s, k);
    at[k] = '\0';
    at += k + 1;
  };
  int argc = 0;
  argv[argc++] = at;
  add("sobrel-utf8", 11);
  for (long i = 0, off = 0; i < e->nargs; i++) {
    std::size_t k = std::strlen(e->args + off);
    argv[argc++] = at;
    add(e->args + off, k);
    off += static_cast<long>(k) + 1;
  }
  if (text != nullptr) {
    argv[argc++] = at;
    add("-m", 2);
    argv[argc++] = at;
    add(text, std::strlen(text));
  }
  argv[argc] = nullptr;
  return argc;
}

// The environment of a run: the process's, but for a terminal, which the
// banner of a library's caller does not go to.
environment environment_of() {
  environment env = this_environment();
  env.terminal = 0;
  return env;
}

// Points the run's streams at the engine's write functions.
void streams_of(sobrel_engine* e, write_fn out) {
  lib = lib_streams{};
  lib.out = out;
  lib.report = e->report;
  lib.user = e->user;
  lib.left_out = usage;
  state_of<out_state>->werr = 0;
}

// Takes what the run reported into the engine.
void take_said(sobrel_engine* e) {
  if (lib.said_len > 0) {
    char* p = static_cast<char*>(std::realloc(e->said, e->said_len + lib.said_len + 1));
    if (p != nullptr) {
      std::memcpy(p + e->said_len, lib.said, lib.said_len + 1);
      e->said = p;
      e->said_len += lib.said_len;
    }
  }
  std::free(lib.said);
  lib = lib_streams{};
}

// The options parsed as the command parses them, so that an engine is
// refused when it is made, not when its text is drawn.
void check_options(sobrel_engine* e) {
  char* buf;
  char** argv;
  int argc = command_line(e, nullptr, buf, argv);
  if (argc < 0) {
    e->status = SOBREL_FAILED;
    say_of(e, "no memory for the options");
    return;
  }
  pthread_mutex_lock(&running);
  streams_of(e, no_out);
  me = "sobrel-utf8";
  options o;
  if (const char* why = parse(argc, argv, o)) {
    complain(why, "");
    e->status = SOBREL_REFUSED;
  }
  take_said(e);
  pthread_mutex_unlock(&running);
  std::free(buf);
  std::free(argv);
}

}  // namespace

extern "C" {

const char* sobrel_version(void) { return SOBREL_VERSION; }

sobrel_engine* sobrel_new(const char* const* options, sobrel_write_fn out, sobrel_write_fn report,
                          void* user) {
  auto* e = static_cast<sobrel_engine*>(std::calloc(1, sizeof(sobrel_engine)));
  if (e == nullptr) return nullptr;
  e->out = out;
  e->report = report;
  e->user = user;
  long n = 0;
  for (const char* const* o = options; o != nullptr && *o != nullptr; o++)
    n += static_cast<long>(std::strlen(*o)) + 3;
  e->args = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
  if (e->args == nullptr) {
    std::free(e);
    return nullptr;
  }
  if (in_run) {
    e->status = SOBREL_BUSY;
    return e;
  }
  for (const char* const* o = options; o != nullptr && *o != nullptr; o++) {
    const char* eq = std::strchr(*o, '=');
    std::size_t k = eq != nullptr ? static_cast<std::size_t>(eq - *o) : std::strlen(*o);
    if (!takes(*o, k)) {
      e->status = SOBREL_REFUSED;
      // The option as it was given, within the bounds of a message.
      char what[96];
      std::size_t w = std::strlen(*o) < 60 ? std::strlen(*o) : 60;
      std::memcpy(what, "no such option: ", 16);
      std::memcpy(what + 16, *o, w);
      what[16 + w] = '\0';
      say_of(e, what);
      return e;
    }
    e->args[e->args_len++] = '-';
    e->args[e->args_len++] = '-';
    std::size_t len = std::strlen(*o);
    std::memcpy(e->args + e->args_len, *o, len + 1);
    e->args_len += static_cast<long>(len) + 1;
    e->nargs++;
  }
  if (out == nullptr) {
    e->status = SOBREL_REFUSED;
    say_of(e, "no write function for the banner");
    return e;
  }
  check_options(e);
  return e;
}

int sobrel_write(sobrel_engine* e, const char* text, size_t n) {
  if (in_run) return SOBREL_BUSY;
  if (e->status != SOBREL_OK) return e->status;
  if (e->closed) return SOBREL_REFUSED;
  if (std::memchr(text, '\0', n) != nullptr) {
    e->status = SOBREL_REFUSED;
    say_of(e, "message: the text holds a NUL byte, which no command line can");
    return e->status;
  }
  if (e->len + n + 1 > e->size) {
    std::size_t size = e->size > 0 ? e->size : 4096;
    while (size < e->len + n + 1) size *= 2;
    char* p = static_cast<char*>(std::realloc(e->text, size));
    if (p == nullptr) {
      e->status = SOBREL_FAILED;
      say_of(e, "no memory for the text");
      return e->status;
    }
    e->text = p;
    e->size = size;
  }
  std::memcpy(e->text + e->len, text, n);
  e->len += n;
  e->text[e->len] = '\0';
  return SOBREL_OK;
}

int sobrel_close(sobrel_engine* e) {
  if (in_run) return SOBREL_BUSY;
  if (e->closed || e->status != SOBREL_OK) return e->status;
  e->closed = true;
  char* buf;
  char** argv;
  int argc = command_line(e, nothing, buf, argv);
  if (argc < 0) {
    e->status = SOBREL_FAILED;
    say_of(e, "no memory for the text");
    return e->status;
  }
  pthread_mutex_lock(&running);
  streams_of(e, e->out);
  in_run = true;
  // A run that ends before its text has refused it, or answered in its
  // place (--help); one that ends with 1 after it drew the banner with
  // reports, unless its output failed.
  int status = start_fed(argc, argv, environment_of());
  bool drawn = false;
  if (status < 0) {
    feed(reinterpret_cast<const unsigned char*>(e->text != nullptr ? e->text : nothing),
         static_cast<long>(e->len));
    status = end_fed();
    drawn = state_of<run_state>->drawn;
  } else {
    drawn = status == 0;
  }
  in_run = false;
  e->status = status == 0 && !lib.failed ? SOBREL_OK
              : lib.failed               ? SOBREL_FAILED
              : drawn                    ? SOBREL_REPORTED
                                         : SOBREL_REFUSED;
  take_said(e);
  free_run(*state_of<run_state>);
  pthread_mutex_unlock(&running);
  std::free(buf);
  std::free(argv);
  return e->status;
}

int sobrel_status(const sobrel_engine* e) { return e->status; }

const char* sobrel_message(const sobrel_engine* e) {
  return e->said != nullptr ? e->said : nothing;
}

void sobrel_free(sobrel_engine* e) {
  if (e == nullptr) return;
  std::free(e->args);
  std::free(e->text);
  std::free(e->said);
  std::free(e);
}

int sobrel_render(const char* const* options, const char* text, size_t n, sobrel_write_fn out,
                  void* user, char** message) {
  if (message != nullptr) *message = nullptr;
  sobrel_engine* e = sobrel_new(options, out, nullptr, user);
  if (e == nullptr) return SOBREL_FAILED;
  int status = sobrel_write(e, text, n);
  if (status == SOBREL_OK) status = sobrel_close(e);
  if (message != nullptr && e->said_len > 0) {
    *message = e->said;
    e->said = nullptr;
  }
  sobrel_free(e);
  return status;
}
}
