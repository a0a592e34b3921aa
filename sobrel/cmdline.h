// cmdline.h: the command line as code page 932 bytes.
#ifndef SOBREL_SOBREL_CMDLINE_H
#define SOBREL_SOBREL_CMDLINE_H

namespace sobrel {

// Makes argc and argv the arguments in code page 932, the bytes the tool
// works in. POSIX and DOS hand them over as bytes already; Windows holds
// the command line in UTF-16 and converts it here.
void cmdline(int& argc, char**& argv);

}  // namespace sobrel

#endif
