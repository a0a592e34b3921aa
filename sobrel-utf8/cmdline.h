// cmdline.h: the command line of sobrel-utf8 in UTF-8, and the terminal's width.
#ifndef SOBREL_SOBREL_UTF8_CMDLINE_H
#define SOBREL_SOBREL_UTF8_CMDLINE_H

namespace sobrel {

// Makes argc and argv the arguments in UTF-8. POSIX hands them over as
// bytes already; Windows holds the command line in UTF-16 and converts
// it here. Returns why an argument has no UTF-8 form, or nullptr.
const char* utf8_cmdline(int& argc, char**& argv);

// The columns of the terminal that standard output is, or 0 when it is
// none or its width is not known.
int terminal_columns();

// The columns of the terminal that standard error is, else of the
// process's controlling terminal, or 0 when there is none.
int tty_columns();

// Whether standard output is a terminal (a console on Windows).
bool output_is_terminal();

}  // namespace sobrel

#endif
