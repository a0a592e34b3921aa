// stdin_mem.h: the text that standard input reads in the web form and in the library.
#ifndef SOBREL_INPUT_STDIN_MEM_H
#define SOBREL_INPUT_STDIN_MEM_H

namespace sobrel {

// Standard input is the n bytes at p from the next open on, as a pipe
// that holds that text and then ends. The page hands over the text typed;
// p must stay valid until the run is over.
void mem_stdin(const unsigned char* p, long n);

}  // namespace sobrel

#endif
