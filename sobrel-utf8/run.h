// run.h: a whole run of sobrel-utf8 over its command line.
#ifndef SOBREL_SOBREL_UTF8_RUN_H
#define SOBREL_SOBREL_UTF8_RUN_H

namespace sobrel {

// Reads the command line, draws the text it names on standard output and
// reports on standard error, as the command does, and returns its exit
// status. main calls it once; the web page calls it for every drawing,
// so each call starts from the state of a new process.
int run(int argc, char** argv);

}  // namespace sobrel

#endif
