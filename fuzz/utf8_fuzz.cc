// utf8_fuzz.cc: sobrel-utf8's path from UTF-8 text to banner lines, against a model.
//
// An input is: one byte whose low four bits are the display text's length
// less one (1 to 16 bytes) and whose bit 4 makes the output device fail
// (the input loop ends every text with an empty read, so that bit 5,
// which once chose whether one followed, is left unused); one byte whose low four
// bits are the columns of the display text less one (1 to 16) and whose
// high four bits times 20,000 are the bytes that a failing device takes;
// one byte that sets the size of the pieces the text is read in (1 to
// 256 bytes); the display text's bytes; then the text.
//
// The run goes through the driver's seams (mklines, start_text, the input
// loop of read_utf8 over the file in memory of fuzz/file.h, walk, finish,
// flush) into that device in memory, with lacking recording each report. The model decodes UTF-8
// itself, written here from the rules of the encoding, and takes each character into code page 932
// through cp932_of, whose table the unit tests check against glibc's iconv and Python's codec; its
// block layout and lines are written here from the rules of the tool, its glyphs come from the
// tool's conversion (jmstojis), twin table (twin) and font service (font), as in sobrel_fuzz.cc.
// Checked: the output byte for byte, each report with its line and offset, where and why the text
// stopped; for a failing device, a prefix of the model's output and of its reports, no write after
// the failure, and the failure in werr.
#include <algorithm>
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
#include "fuzz/reports.h"
#include "glyph/glyph.h"
#include "input/input.h"
#include "input/utf8.h"
#include "output/out.h"
#include "text/split.h"
#include "utf8/reader.h"
#include "utf8/tables.h"

namespace sobrel {
namespace {

using fuzz_reports::lacking;
using fuzz_reports::report;
std::vector<report>& reports = fuzz_reports::got;

}  // namespace
}  // namespace sobrel

namespace {

using namespace sobrel;

using fuzz_device::got;
using fuzz_model::block;
using fuzz_model::blocks;
using fuzz_model::cell;

// What the model makes of the text: the characters drawn, the reports,
// and why and where the text stopped (the line and offset of the
// character that stopped it, or of the end).
struct text {
  std::vector<cell> cells;
  std::vector<report> reports;
  stop why = stop::none;
  long long line = 1, offset = 0;
};

[[noreturn]] void die(const char* what, long at) {
  std::fprintf(stderr, "utf8_fuzz: %s (at %ld)\n", what, at);
  std::abort();
}

// The smallest code point of each length, so that a longer form is
// overlong.
constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};

bool allowed(char32_t cp, int len) {
  return cp >= least[len] && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
}

// The bytes p[0..k) begin a character of len bytes, each byte after the
// first a continuation byte, and the text ends there: the character is
// cut short if some continuation makes it a character, otherwise the
// bytes are not UTF-8. The continuations with the fewest and the most
// bits set give the lowest and highest code point it can be, and every
// one between; only the surrogates lie wholly inside that range.
stop cut_or_invalid(const unsigned char* p, int k, int len) {
  char32_t lo = p[0] & (0x7f >> len), hi = lo;
  for (int i = 1; i < len; i++) {
    lo = lo << 6 | (i < k ? p[i] & 0x3f : 0);
    hi = hi << 6 | (i < k ? p[i] & 0x3f : 0x3f);
  }
  char32_t from = lo > least[len] ? lo : least[len];
  char32_t to = hi < 0x10ffff ? hi : 0x10ffff;
  bool some = from <= to && !(from >= 0xd800 && to <= 0xdfff);
  return some ? stop::cut : stop::invalid;
}

// The text as the model reads it: a byte-order mark at offset 0 dropped,
// CR dropped, every other character taken into code page 932; one that
// the code page lacks is 〓 and reported, and one that it takes as no
// bytes is nothing. An LF is no cell, since the scan draws none.
text decode(const unsigned char* p, std::size_t n) {
  text t;
  std::size_t i = 0;
  while (i < n) {
    unsigned b = p[i];
    int len = b < 0x80 ? 1 : b < 0xc0 ? 0 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : b < 0xf8 ? 4 : 0;
    if (len == 0) {
      t.why = stop::invalid;
      return t;
    }
    int k = 1;
    while (k < len && i + k < n && (p[i + k] & 0xc0) == 0x80) k++;
    if (k < len) {
      t.why = i + k < n ? stop::invalid : cut_or_invalid(p + i, k, len);
      return t;
    }
    char32_t cp = len == 1 ? b : b & (0x7f >> len);
    for (int j = 1; j < len; j++) cp = cp << 6 | (p[i + j] & 0x3f);
    if (!allowed(cp, len)) {
      t.why = stop::invalid;
      return t;
    }
    if (!(cp == 0xfeff && i == 0) && cp != '\r') {
      unsigned c = cp932_of(cp);
      if (c == cp932_none) {
        t.reports.push_back({cp, t.line, t.offset});
        c = 0x81ac;
      }
      if (c == cp932_dropped || c == '\n') {
        // nothing drawn
      } else if (c > 0xff) {
        t.cells.push_back({static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
      } else {
        t.cells.push_back({0, static_cast<unsigned char>(c)});
      }
    }
    if (cp == '\n') t.line++;
    i += len;
    t.offset += len;
  }
  return t;
}

// Every row of every block a line that ends in LF, set dots the display
// text, clear dots its columns in spaces; a partial block ends in one
// more LF.
std::string model(const std::vector<block>& bs, const std::string& set, int clear) {
  std::string unset(clear, ' ');
  std::string s;
  for (const block& b : bs) {
    const fuzz_model::glyph_rows g = fuzz_model::rows_of(b);
    for (int r = 0; r < 16; r++) {
      s += fuzz_model::dots(b, g, r, set, unset);
      s += '\n';
    }
    if (!b.full) s += '\n';
  }
  return s;
}

bool prefix(const std::vector<report>& a, const std::vector<report>& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::size_t len = (data[0] & 15) + 1;
  bool fails = data[0] & 16;
  int clear = (data[1] & 15) + 1;
  std::size_t piece = data[2] + 1;
  if (len > size - 3) return 0;
  std::string set(reinterpret_cast<const char*>(data + 3), len);
  const unsigned char* file = data + 3 + len;
  std::size_t n = size - 3 - len;

  // Nothing of the last input may leak into this one.
  fuzz_device::start(fails ? (data[1] >> 4) * 20000L : -1);
  reports.clear();
  lead = 0;
  mklines(set.data(), static_cast<int>(len), clear);
  empty();
  start_text(lacking);

  // Read as the driver reads, piece by piece, until the text stops or the
  // output fails.
  fuzz_file::start(file, n, piece);
  if (open_input(nullptr) != 0) die("the input in memory not opened", 0);
  if (read_utf8(walk) != 0) die("a read failed", 0);
  finish();
  flush();

  text t = decode(file, n);
  std::string want = model(blocks(t.cells), set, clear);
  if (fuzz_device::failed) {
    if (const char* why = fuzz_device::failure(want, static_cast<long>(want.size())))
      die(why, got.size());
    if (!prefix(reports, t.reports)) die("reports before the failure differ", reports.size());
    return 0;
  }
  if (state_of<out_state>->werr != 0) die("a write failed", 0);
  const auto& rd = *state_of<reader_state>;
  if (rd.stopped != t.why) die("the text stopped otherwise", static_cast<long>(rd.stopped));
  if (rd.in_line != t.line || rd.in_offset != t.offset) die("the stop is elsewhere", rd.in_offset);
  if (reports != t.reports) die("the reports differ", reports.size());
  if (got != want) die("output differs from the model", fuzz_device::difference(want));
  return 0;
}
