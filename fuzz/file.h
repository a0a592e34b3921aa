// file.h: the input file in memory that both fuzz targets read through the tool's input loop.
//
// file.cc puts it in the place of the platform's file calls (filein.h):
// standard input is the text given to start, read in pieces of a given
// size, and every other read would wait, so that the input loop sends
// the complete blocks before it, as from a live feed.
#ifndef SOBREL_FUZZ_FILE_H
#define SOBREL_FUZZ_FILE_H

#include <cstddef>

namespace fuzz_file {

// Makes p[0..n) the text of standard input, read at most piece bytes at a
// time, so that characters and pairs are cut at every place.
void start(const unsigned char* p, std::size_t n, std::size_t piece);

}  // namespace fuzz_file

#endif
