// scan_stubs.cc: glyph fetch and composer stand-ins that record what the scan hands on.
#include "scan_stubs.h"

#include "banner.h"
#include "glyph.h"

std::vector<std::string> calls;

namespace sobrel {

unsigned char code[2];
unsigned char glyph[34];
unsigned char (&buff)[34] = glyph;
char chr[5];
char space[5];
int con;
void (*walker)(const unsigned char*, long);  // none: walk calls the stand-ins

void read_ptn() {
  char s[16];
  std::snprintf(s, sizeof s, "r%02x%02x", code[0], code[1]);
  calls.push_back(s);
}

void print_ptn() {
  char s[16];
  std::snprintf(s, sizeof s, "p%02x%02x", code[0], code[1]);
  calls.push_back(s);
  con += code[0] == 0 ? 1 : 2;
}

void print() {
  calls.push_back("end");
  con = 0;
}

void mkdots() {}

}  // namespace sobrel
