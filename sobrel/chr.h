// chr.h: the display character from the command line.
#ifndef SOBREL_SOBREL_CHR_H
#define SOBREL_SOBREL_CHR_H

namespace sobrel {

// Sets chr and space from the display argument (empty: the default 0xDB)
// and prepares the composer for them; false when it is longer than 4
// bytes.
bool setchr(const char* arg);

}  // namespace sobrel

#endif
