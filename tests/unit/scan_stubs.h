// scan_stubs.h: the calls the scan made, in order: "rLLTT" for read_ptn and
// "pLLTT" for print_ptn with code in hex, "end" for the final print.
#ifndef SOBREL_SCAN_STUBS_H
#define SOBREL_SCAN_STUBS_H

#include <cstdio>
#include <string>
#include <vector>

extern std::vector<std::string> calls;

#endif
