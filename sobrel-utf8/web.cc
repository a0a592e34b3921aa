// web.cc: the web page's entry into sobrel-utf8: a command line and a text in, the command's
// output, messages and status out.
#include <cstring>
#include <string>
#include <vector>

#include "input/stdin_mem.h"
#include "output/out_web.h"
#include "output/png.h"
#include "output/png_rows.h"
#include "sobrel-utf8/options.h"
#include "sobrel-utf8/run.h"

// The functions the page calls (web/CMakeLists.txt exports them by name).
// They are C functions so that their names stay as written.
extern "C" {

// Runs sobrel-utf8 with the argc arguments at args, each ending in a NUL
// (an empty one is an argument too, as in "-i ''"), over the n bytes of
// text as its standard input: the same parse and the same run as the
// command's main, so that the page prints what the command prints for
// the same options. Standard output keeps at most keep bytes (web_out,
// web_out_total); standard error is web_err. Returns the exit status.
int web_draw(const char* args, int argc, const char* text, long n, long keep) {
  using namespace sobrel;
  // argv is writable, as a C program's is, and getopt may reorder it.
  long bytes = 0;
  for (int i = 0; i < argc; i++) bytes += static_cast<long>(std::strlen(args + bytes)) + 1;
  std::vector<char> copy(args, args + bytes);
  char name[] = "sobrel-utf8";
  std::vector<char*> argv{name};
  for (long at = 0; at < bytes; at += static_cast<long>(std::strlen(copy.data() + at)) + 1)
    argv.push_back(copy.data() + at);
  argv.push_back(nullptr);  // argv[argc], as main is given
  web_streams(keep);
  mem_stdin(reinterpret_cast<const unsigned char*>(text), n);
  return run(argc + 1, argv.data());
}

// The options of the module, from the table that its parse and its help
// come from, for the page to offer the controls of those it has: JSON,
// [{"name":"char","letter":"i","value":"CHAR"}, ...], the letter "" for
// an option without one and the value null for an option that takes
// none. The names and values hold no character that JSON escapes.
const char* web_options() {
  static std::string json;
  if (!json.empty()) return json.c_str();
  json = "[";
  for (const sobrel::option_row& r : sobrel::option_table()) {
    if (json.size() > 1) json += ",";
    json += std::string("{\"name\":\"") + r.name + "\",\"letter\":\"";
    if (r.letter != 0) json += r.letter;
    json += "\",\"value\":";
    json += r.value != nullptr ? std::string("\"") + r.value + "\"" : std::string("null");
    json += "}";
  }
  json += "]";
  return json.c_str();
}

// Whether the runs that follow draw PNG: the npm package's do, and deflate
// the rows themselves (web_png_rows); the page's do not, and -E png is
// refused there as on a build without PNG.
void web_png(int on) { sobrel::png_built = on != 0; }

// The last PNG picture's rows and palette (output/png_rows.h).
const sobrel::png_rows* web_png_rows() { return &sobrel::rows_kept; }

const char* web_out() { return sobrel::web_out.p; }
long web_out_len() { return sobrel::web_out.len; }
// A double, which JavaScript takes whole: a banner may pass 2^31 bytes.
double web_out_total() { return static_cast<double>(sobrel::web_out.total); }
const char* web_err() { return sobrel::web_err.p; }
long web_err_len() { return sobrel::web_err.len; }
}
