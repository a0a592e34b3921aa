// run.h: a whole run of sobrel-utf8 over its command line.
#ifndef SOBREL_SOBREL_UTF8_RUN_H
#define SOBREL_SOBREL_UTF8_RUN_H

#include "sobrel-utf8/plan.h"

namespace sobrel {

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

// This process's environment: $COLUMNS, $COLORTERM, $NO_COLOR and the
// columns of the terminal that standard output is, read here alone.
environment this_environment();

}  // namespace sobrel

#endif
