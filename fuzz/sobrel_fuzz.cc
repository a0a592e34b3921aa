// sobrel_fuzz.cc: the whole path from display argument and input bytes to output, against a model.
//
// An input is: one byte b whose value modulo 6 is the length of the display
// argument and whose value b / 6 chooses the output device, one byte that
// sets the size of the pieces the input is read in (1 to 256 bytes), the
// display argument's bytes, then the input file. For an even b / 6 the
// device takes everything; for an odd one it fails with ENOSPC at the
// first write that would take it past b / 12 * 50,000 bytes.
//
// The run goes through the tool's own seams (setchr, the input loop of
// read_dos over the file in memory of fuzz/file.h, walk, finish, flush)
// into that device in memory; the result is checked
// against the block sizes and against a plain model of the output. The
// model's scan, block layout and dot text are written here from the rules
// of the tool; its glyphs come from the tool's own conversion (jmstojis),
// twin table (twin, for a pair that the conversion refuses) and font
// service (font), which the unit tests check against the font files and
// Python's cp932 codec. A failing device must have been given a prefix of
// the model, must not be written to after its failure, and the failure
// must be reported in werr (fuzz/device.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "banner/banner.h"
#include "fuzz/device.h"
#include "fuzz/file.h"
#include "fuzz/model.h"
#include "glyph/glyph.h"
#include "input/input.h"
#include "output/out.h"
#include "sobrel/chr.h"
#include "text/split.h"

namespace {

using namespace sobrel;

using fuzz_device::got;
using fuzz_model::block;
using fuzz_model::blocks;
using fuzz_model::cell;

[[noreturn]] void die(const char* what, long at) {
  std::fprintf(stderr, "sobrel_fuzz: %s (offset %ld)\n", what, at);
  std::abort();
}

// The characters of the file: reading stops at the first Ctrl-Z, CRs are
// dropped, a lead byte takes the next byte whatever it is, a lone lead
// byte at the end takes 0, and an LF is not drawn unless it is taken.
std::vector<cell> chars(const unsigned char* p, std::size_t n) {
  std::vector<cell> v;
  unsigned char lead = 0;
  for (std::size_t i = 0; i < n && p[i] != 0x1a; i++) {
    unsigned char b = p[i];
    if (b == '\r') continue;
    if (lead != 0) {
      v.push_back({lead, b});
      lead = 0;
    } else if ((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) {
      lead = b;
    } else if (b != '\n') {
      v.push_back({0, b});
    }
  }
  if (lead != 0) v.push_back({lead, 0});
  return v;
}

// A full block is 16 rows of 80 dots and one CR LF; a partial block of c
// columns is 16 rows of 8c dots each with CR LF, then one more CR LF.
long bytes(const std::vector<block>& bs, long n) {
  long s = 0;
  for (const block& b : bs) s += b.full ? 16 * 80 * n + 2 : 16 * (8 * b.cols * n + 2) + 2;
  return s;
}

// The output dot by dot from the glyphs of the font service.
std::string model(const std::vector<block>& bs, const std::string& set) {
  std::string unset(set.size(), ' ');
  std::string s;
  for (const block& b : bs) {
    const fuzz_model::glyph_rows g = fuzz_model::rows_of(b);
    for (int r = 0; r < 16; r++) {
      s += fuzz_model::dots(b, g, r, set, unset);
      if (!b.full) s += "\r\n";
    }
    s += "\r\n";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned b = size > 0 ? data[0] : 0;
  std::size_t len = b % 6;
  std::size_t piece = size > 1 ? data[1] + 1 : 1;
  std::size_t at = size < 2 ? size : 2;
  if (len > size - at) len = size - at;
  // The argument as the command line gives it: a C string.
  std::string arg(reinterpret_cast<const char*>(data + at), len);
  arg.resize(std::strlen(arg.c_str()));
  at += len;

  // Nothing of the last input may leak into this one.
  fuzz_device::start(b / 6 % 2 == 1 ? b / 12 * 50000L : -1);
  empty();
  lead = 0;

  if (!setchr(arg.c_str())) {
    if (arg.size() <= 4) die("a display argument of at most 4 bytes refused", 0);
    return 0;
  }
  if (arg.size() > 4) die("a display argument of more than 4 bytes taken", 0);
  std::string set = arg.empty() ? "\xdb" : arg;

  // Read as the tool reads: piece by piece through the DOS text filter,
  // what is ready going out before every other read, as it does from a
  // live input, between the writes of a full buffer.
  const unsigned char* file = data + at;
  std::size_t n = size - at;
  fuzz_file::start(file, n, piece);
  if (open_input(nullptr) != 0) die("the input in memory not opened", 0);
  std::vector<unsigned char> buf(256);
  for (long m; (m = read_dos(buf.data(), static_cast<long>(buf.size()))) > 0;) walk(buf.data(), m);
  finish();
  flush();

  std::vector<block> bs = blocks(chars(file, n));
  long total = bytes(bs, set.size());
  std::string want = model(bs, set);
  if (fuzz_device::failed) {
    if (const char* why = fuzz_device::failure(want, total)) die(why, got.size());
    return 0;
  }
  if (state_of<out_state>->werr != 0) die("a write failed", 0);
  if (static_cast<long>(got.size()) != total) die("output size", got.size());
  if (got != want) die("output differs from the model", fuzz_device::difference(want));
  return 0;
}
