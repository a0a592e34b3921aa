// run.h: a whole run of sobrel-utf8 over its command line.
#ifndef SOBREL_SOBREL_UTF8_RUN_H
#define SOBREL_SOBREL_UTF8_RUN_H

#include "banner/cells.h"
#include "sobrel-utf8/options.h"
#include "sobrel-utf8/plan.h"

namespace sobrel {

// The blocks of a run: the fonts of -f, or the built-in font's, whose
// characters draw, and the fallback; set before the text.
struct blocks {
  bool fonts;
  cells_shape shape;  // of the fonts' blocks
  const char* text;   // and their display text, of clear columns
  int cols;
  void (*draw)(const unsigned char* p, long n);
};

// A run's own state, from its command line to its reports.
struct run_state {
  options o;
  plan p;
  blocks b{};
  const char* name = "standard input";  // of the text, in messages
  int status = 0;                       // 1 once something was reported
  long long lacked = 0;                 // characters that code page 932 lacks, met so far
  // The text of a picture fed in pieces, held for its two passes.
  unsigned char* held = nullptr;
  long held_len = 0, held_size = 0;
  bool no_memory = false;  // a piece found no room to be held
  bool drawn = false;      // the banner was drawn, whatever was reported on the way
};

// Frees what the run's state holds and starts it anew.
void free_run(run_state& r);

// Reads the command line, draws the text it names on standard output and
// reports on standard error, as the command does, and returns its exit
// status. main calls it once; the web page calls it for every drawing,
// so each call starts from the state of a new process. The environment
// is this process's (this_environment).
int run(int argc, char** argv);

// The same run in the environment env that the caller gives: $COLUMNS
// and the terminal's columns for -t and the warning of a narrow
// terminal, $COLORTERM and $NO_COLOR for colour in text. A caller with no
// terminal and no environment of its own (a library) hands in
// environment{}: no terminal, nothing set.
int run_in(int argc, char** argv, const environment& env);

// A run whose text is fed in pieces, in place of -m's, by a caller that
// has it in pieces (a library): the command line, as run_in takes it, ends
// in -m "" (whose line end ends the text, as -m TEXT's does). start_fed does
// all before the text and returns -1 when the text is wanted, else the
// status of a run that ended before it (a refusal, or an answer such as
// --help); feed draws the next n bytes of the text, a character split
// between two pieces as well; end_fed draws what is left and the reports,
// and returns the run's status. The output goes out as the buffer fills,
// and a picture when the text ends.
int start_fed(int argc, char** argv, const environment& env);
void feed(const unsigned char* p, long n);
int end_fed();

// This process's environment: $COLUMNS, $COLORTERM, $NO_COLOR and the
// columns of the terminal that standard output is, read here alone.
environment this_environment();

}  // namespace sobrel

#endif
