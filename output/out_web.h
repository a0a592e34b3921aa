// out_web.h: standard output and standard error in a browser, two buffers that the page reads after
// a run.
#ifndef SOBREL_OUTPUT_OUT_WEB_H
#define SOBREL_OUTPUT_OUT_WEB_H

namespace sobrel {

// The bytes a stream was given: the first len of them kept at p, at most
// keep, and how many there were in all. A megabyte of text draws a
// banner of more than a hundred megabytes, which a page cannot show, so
// the page keeps what it can show and states the rest by its count.
struct web_stream {
  char* p;
  long len;
  long keep;
  long long total;
  long size;  // the bytes allocated at p
};
extern web_stream web_out, web_err;

// Empties both streams for the next run, standard output to keep at most
// keep bytes. Standard error keeps what a run can say: its messages are
// bounded (the characters that code page 932 lacks are named only up to
// a count).
void web_streams(long keep);

}  // namespace sobrel

#endif
