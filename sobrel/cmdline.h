// cmdline.h: the command line as code page 932 bytes, the file name as the system names it.
#ifndef SOBREL_SOBREL_CMDLINE_H
#define SOBREL_SOBREL_CMDLINE_H

namespace sobrel {

// Makes argc and argv the arguments in code page 932, the bytes the tool
// works in, and the file name in the form that file_open takes. POSIX and
// DOS hand them over as bytes already; Windows holds the command line in
// UTF-16 and converts it here, the file name to UTF-8.
void cmdline(int& argc, char**& argv);

// Set when the display character holds a character that code page 932
// cannot give exactly, which only a Windows command line can hold: the
// tool refuses it as it refuses one that is too long.
extern bool chr_inexact;

}  // namespace sobrel

#endif
