// main.cc: sobrel FILE [CHAR] prints a Shift_JIS text file as banner letters.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "banner/banner.h"
#include "input/filein.h"
#include "input/input.h"
#include "output/out.h"
#include "sobrel/chr.h"
#include "sobrel/cmdline.h"
#include "text/quote.h"

namespace sobrel {
namespace {

// The two messages, in Shift_JIS.
// 使い方：Sobrel.exe ファイル名 (表示キャラクター) \n
constexpr char usage[] =
    "\x8e\x67\x82\xa2\x95\xfb\x81\x46Sobrel.exe "
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc "
    "(\x95\x5c\x8e\xa6\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b) \n";
// ファイルがありません。\n
constexpr char nofile[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
    "\x82\xb9\x82\xf1\x81\x42\n";

// Room for many lines at once; the input is never held whole.
unsigned char buffer[1L << 16];

}  // namespace
}  // namespace sobrel

int main(int argc, char** argv) {
  using namespace sobrel;

  cmdline(argc, argv);
  grow_pipe();
  empty();
  if (argc < 2 || chr_inexact || !setchr(argc > 2 ? argv[2] : "")) {
    say(usage);
    return end(1);
  }
  if (open_input(argv[1]) != 0) {
    say(nofile);
    return end(1);
  }
  // Output appended to its own input would be read again, without end.
  if (input_is_output()) {
    close_input();
    complain(quote(argv[1]), "input file is output file");
    return 1;
  }

  long n;
  while ((n = read_dos(buffer, sizeof buffer)) > 0) {
    walk(buffer, n);
    check_break();
    if (state_of<out_state>->werr != 0) break;  // output is failing: stop reading
  }
  int rerr = n < 0 ? errno : 0;
  close_input();

  // What was read before a read error is still drawn and written.
  finish();
  int status = end(0);
  if (rerr != 0) {
    complain(quote(argv[1]), std::strerror(rerr));
    status = 1;
  }
  return status;
}
