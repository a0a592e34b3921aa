// main.cc: sobrel-utf8 [OPTION]... [FILE [CHAR]] prints UTF-8 text as banner letters in UTF-8.
#include "sobrel-utf8/run.h"

int main(int argc, char** argv) { return sobrel::run(argc, argv); }
