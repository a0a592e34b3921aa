// stdin_web.h: the text that standard input reads in the web form.
#ifndef SOBREL_INPUT_STDIN_WEB_H
#define SOBREL_INPUT_STDIN_WEB_H

namespace sobrel {

// Standard input is the n bytes at p from the next open on, as a pipe
// that holds that text and then ends. The page hands over the text typed;
// p must stay valid until the run is over.
void web_stdin(const unsigned char* p, long n);

}  // namespace sobrel

#endif
