// mkutf8.cc: builds the tables of sobrel-utf8: utf8/cp932.inc, width.inc, invisible.inc and
// unassigned.inc.
//
// usage: mkutf8 cp932 LIBC6-VERSION
//        mkutf8 width UNICODE-DATA-VERSION EastAsianWidth.txt
//        mkutf8 invisible UNICODE-DATA-VERSION UnicodeData.txt
//        mkutf8 unassigned UNICODE-DATA-VERSION UnicodeData.txt
//
// "cp932" asks the C library's iconv for the code page 932 code of every
// code point; "width" reads the East Asian Width property; "invisible"
// and "unassigned" read the general categories for utf8/invisible.inc
// and utf8/unassigned.inc. The table goes
// to stdout. The versions are those of the Debian packages the data came
// from; they are stamped into the output so that a table can be traced to
// its sources. tools/mkutf8.sh runs this with the right arguments.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gen.h"

const char gen::name[] = "mkutf8";

namespace {

using gen::die;
using gen::opencd;
using gen::utf8;

// The values of the table beside the codes themselves; both must match
// utf8/tables.h. Neither is a code: no trail byte is 0xfe or 0xff.
const unsigned none = 0xffff, dropped = 0xfffe;
const char32_t top = 0x110000;

// Converts all of in, from a fresh state; false if iconv refuses any of it.
bool convert(iconv_t cd, const std::string &in, std::string &out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buf[16];
  char *ip = const_cast<char *>(in.data()), *op = buf;
  size_t il = in.size(), ol = sizeof buf;
  if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || il != 0) return false;
  if (iconv(cd, nullptr, nullptr, &op, &ol) == (size_t)-1) return false;
  out.assign(buf, op);
  return true;
}

// The code of a byte string of one or two bytes, as the table holds it.
unsigned codeof(const std::string &s) {
  unsigned c = 0;
  for (unsigned char b : s) c = c << 8 | b;
  return c;
}

// The order of preference among codes that decode to the same character:
// JIS X 0208 and single bytes first, then the NEC special characters of
// row 13, then the NEC-selected IBM extensions, last the IBM extensions.
int rank(unsigned code) {
  unsigned lead = code >> 8;
  if (lead == 0x87) return 1;
  if (lead == 0xed || lead == 0xee) return 2;
  if (lead >= 0xfa && lead <= 0xfc) return 3;
  return 0;
}

std::string hex(unsigned v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*x", digits, v);
  return buf;
}

int cp932(const char *libcver) {
  iconv_t to = opencd("CP932", "UTF-8"), from = opencd("UTF-8", "CP932");

  // Every code that decodes to one character, so that an IBM extension can
  // be traded for its twin.
  std::map<std::string, std::vector<unsigned>> codes;  // UTF-8 of the character -> codes
  for (unsigned code = 0; code < 0x10000; code++) {
    std::string in, out;
    if (code >= 0x100) in += char(code >> 8);
    in += char(code & 0xff);
    if (convert(from, in, out) && !out.empty()) codes[out].push_back(code);
  }

  std::vector<unsigned> table(top, none);
  unsigned twins = 0, user = 0, drops = 0, total = 0;
  for (char32_t c = 0; c < top; c++) {
    if (c >= 0xd800 && c <= 0xdfff) continue;
    std::string in, out;
    utf8(in, c);
    if (!convert(to, in, out)) continue;
    if (out.size() > 2) die("U+%04X is %zu bytes in code page 932", unsigned(c), out.size());
    if (out.empty()) {
      // iconv takes some characters (the language tags) and writes
      // nothing for them, so the old pipeline drew nothing there.
      table[c] = dropped;
      drops++;
      continue;
    }
    unsigned code = codeof(out);
    unsigned lead = code >> 8;
    if (lead >= 0xf0 && lead <= 0xf9) {
      // The user-defined area has no glyph.
      user++;
      continue;
    }
    if (rank(code) == 3) {
      unsigned best = code;
      for (unsigned t : codes[in])
        if (rank(t) < rank(best)) best = t;
      if (best == code) die("U+%04X: the IBM extension %04x has no twin", unsigned(c), code);
      code = best;
      twins++;
    }
    table[c] = code;
    total++;
  }
  // utf8/tables.cc clamps every code point above U+10FFFF to it.
  if (table[top - 1] != none) die("U+10FFFF has a code");
  std::fprintf(
      stderr,
      "cp932: %u code points, %u of them traded for a twin; %u dropped, %u user-defined left out\n",
      total, twins, drops, user);

  // Pages of 256 code points; page 0 is the empty one that every page
  // without a code shares, so an index of bytes covers all of Unicode.
  std::vector<unsigned> index(top >> 8, 0);
  std::vector<char32_t> pages;  // first code point of each stored page
  for (char32_t p = 0; p < top; p += 256) {
    bool any = false;
    for (char32_t c = p; c < p + 256; c++) any |= table[c] != none;
    if (!any) continue;
    pages.push_back(p);
    index[p >> 8] = pages.size();
  }
  if (pages.size() + 1 > 256) die("%zu pages do not fit an index of bytes", pages.size() + 1);

  std::string out;
  out += "// cp932.inc: the code page 932 code of each Unicode code point, for sobrel-utf8.\n";
  out += "// Made by: tools/mkutf8.sh utf8\n";
  out += "// From the iconv (UTF-8 to CP932) of " + std::string(libcver) + ",\n";
  out += "// with the IBM extensions (lead bytes 0xfa-0xfc) traded for their twins\n";
  out += "// and the user-defined area (lead bytes 0xf0-0xf9) left out.\n";
  out += "// Generated; do not edit.\n\n";
  out += "// Page of each 256 code points, 0 for the page without codes.\n";
  out += "const unsigned char cp932_index[" + hex(top >> 8, 0) + "] = {\n";
  for (size_t i = 0; i < index.size(); i += 16) {
    out += " ";
    for (size_t j = i; j < i + 16; j++) out += " " + std::to_string(index[j]) + ",";
    out += "\n";
  }
  out += "};\n\n";
  out +=
      "// The codes: lead * 256 + trail, or the byte; 0xffff none, 0xfffe none and nothing "
      "drawn.\n";
  out += "const unsigned short cp932_pages[" + std::to_string(pages.size() + 1) + "][256] = {\n";
  out += "  {\n";
  for (int i = 0; i < 256; i += 16) {
    out += "   ";
    for (int j = 0; j < 16; j++) out += " 0xffff,";
    out += "\n";
  }
  out += "  },\n";
  for (char32_t p : pages) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "  {  // U+%04X\n", unsigned(p));
    out += buf;
    for (char32_t c = p; c < p + 256; c += 16) {
      out += "   ";
      for (char32_t d = c; d < c + 16; d++) out += " " + hex(table[d], 4) + ",";
      out += "\n";
    }
    out += "  },\n";
  }
  out += "};\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fprintf(stderr, "cp932: %zu pages stored\n", pages.size() + 1);
  return 0;
}

int width(const char *ucdver, const char *path) {
  std::ifstream in(path);
  if (!in) die("cannot open %s", path);
  std::vector<bool> wide(top), ambiguous(top);
  std::string line, version;
  while (std::getline(in, line)) {
    if (version.empty() && line.rfind("# EastAsianWidth-", 0) == 0) version = line.substr(2);
    // The data are "first..last;value" or "code;value"; everything not
    // listed is N, narrow.
    std::string data = line.substr(0, line.find('#'));
    size_t semi = data.find(';');
    if (semi == std::string::npos) continue;
    std::string range = data.substr(0, semi), value = data.substr(semi + 1);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    char *end;
    unsigned long first = std::strtoul(range.c_str(), &end, 16), last = first;
    if (end[0] == '.' && end[1] == '.') last = std::strtoul(end + 2, &end, 16);
    if (*end != ' ' && *end != 0) die("%s: cannot read the line %s", path, line.c_str());
    if (last >= top || first > last) die("%s: range %s out of order", path, range.c_str());
    if (value == "W" || value == "F")
      for (unsigned long c = first; c <= last; c++) wide[c] = true;
    if (value == "A")
      for (unsigned long c = first; c <= last; c++) ambiguous[c] = true;
  }
  if (version.empty()) die("%s: no version line", path);

  std::string out;
  out += "// width.inc: the code points two columns wide, and those of ambiguous width, for\n";
  out += "// sobrel-utf8.\n";
  out += "// Made by: tools/mkutf8.sh utf8\n";
  out += "// From " + version + " of Debian unicode-data " + std::string(ucdver) + ":\n";
  out += "// the East Asian Width W (wide) and F (full-width); every other\n";
  out += "// code point is one column. Apart, those of East Asian Width A\n";
  out += "// (ambiguous), two columns in a terminal set to draw them wide.\n";
  out += "// Generated; do not edit.\n\n";
  out += "// First and last code point of each range, in order.\n";
  // The ranges of each set, first and last code point, in order.
  auto ranges = [&](const char *name, const std::vector<bool> &in) {
    out += "const char32_t " + std::string(name) + "[][2] = {\n";
    int n = 0;
    for (char32_t c = 0; c < top; c++) {
      if (!in[c]) continue;
      char32_t last = c;
      while (last + 1 < top && in[last + 1]) last++;
      out += "    {" + hex(c, 4) + ", " + hex(last, 4) + "},\n";
      n++;
      c = last;
    }
    out += "};\n";
    return n;
  };
  int n = ranges("wide_ranges", wide);
  out += "\n// Of ambiguous width: first and last code point of each range.\n";
  int a = ranges("ambiguous_ranges", ambiguous);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fprintf(stderr, "width: %d ranges, %d ambiguous\n", n, a);
  return 0;
}

// The general categories of the code points that take no column of
// their own or are format characters: nonspacing and enclosing marks,
// the format characters (the bidi controls among them), and the line and
// paragraph separators.
bool invisible_category(const std::string &gc) {
  return gc == "Mn" || gc == "Me" || gc == "Cf" || gc == "Zl" || gc == "Zp";
}

// The general category of every code point, by UnicodeData.txt at path:
// two letters, "Cn" (unassigned) for one that it does not list.
std::vector<std::string> categories(const char *path) {
  std::ifstream in(path);
  if (!in) die("cannot open %s", path);
  std::vector<std::string> cat(top, "Cn");
  std::string line;
  unsigned long first = 0;  // the start of a range given as a First and a Last line
  bool open = false;
  while (std::getline(in, line)) {
    // code;name;category;... with a range as "<..., First>" and then
    // "<..., Last>" lines that share the category.
    size_t a = line.find(';'), b = a == std::string::npos ? a : line.find(';', a + 1),
           c = b == std::string::npos ? b : line.find(';', b + 1);
    if (c == std::string::npos) die("%s: cannot read the line %s", path, line.c_str());
    char *end;
    unsigned long code = std::strtoul(line.c_str(), &end, 16);
    if (end != line.c_str() + a || code >= top) die("%s: bad code in %s", path, line.c_str());
    std::string name = line.substr(a + 1, b - a - 1), gc = line.substr(b + 1, c - b - 1);
    bool last = name.find(", Last>") != std::string::npos;
    if (name.find(", First>") != std::string::npos) {
      first = code;
      open = true;
      continue;
    }
    unsigned long from = code;
    if (last) {
      if (!open || first > code) die("%s: a Last line without its First: %s", path, line.c_str());
      from = first;
      open = false;
    }
    for (unsigned long u = from; u <= code; u++) cat[u] = gc;
  }
  if (open) die("%s: a First line without its Last", path);
  return cat;
}

// The ranges of the code points of in, first and last code point, as
// the lines of an array named name; their count into n.
std::string ranges_of(const char *name, const std::vector<bool> &in, int &n) {
  std::string out = "const char32_t " + std::string(name) + "[][2] = {\n";
  n = 0;
  for (char32_t u = 0; u < top; u++) {
    if (!in[u]) continue;
    char32_t last = u;
    while (last + 1 < top && in[last + 1]) last++;
    out += "    {" + hex(u, 4) + ", " + hex(last, 4) + "},\n";
    n++;
    u = last;
  }
  return out + "};\n";
}

int invisible(const char *ucdver, const char *path) {
  std::vector<std::string> cat = categories(path);
  std::vector<bool> hidden(top);
  for (char32_t u = 0; u < top; u++) hidden[u] = invisible_category(cat[u]);

  std::string out;
  out += "// invisible.inc: the code points that sobrel-utf8 refuses in a display text.\n";
  out += "// Made by: tools/mkutf8.sh utf8\n";
  out += "// From UnicodeData.txt of Debian unicode-data " + std::string(ucdver) + ":\n";
  out += "// the general categories Mn, Me (marks), Cf (format characters, with\n";
  out += "// the bidi controls), Zl and Zp (line and paragraph separators).\n";
  out += "// Generated; do not edit.\n\n";
  out += "// First and last code point of each range, in order.\n";
  int n;
  out += ranges_of("invisible_ranges", hidden, n);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fprintf(stderr, "invisible: %d ranges\n", n);
  return 0;
}

// The code points that are no character: unassigned (Cn, which
// UnicodeData.txt does not list; the noncharacters, U+FDD0-U+FDEF and the
// last two of every plane, among them) and the surrogates (Cs), which
// only UTF-16 uses, in pairs. A font's glyph for one is not a character's.
int unassigned(const char *ucdver, const char *path) {
  std::vector<std::string> cat = categories(path);
  std::vector<bool> none(top);
  for (char32_t u = 0; u < top; u++) none[u] = cat[u] == "Cn" || cat[u] == "Cs";
  // The noncharacters are Cn by their definition; the data must agree.
  for (char32_t u = 0xfdd0; u <= 0xfdef; u++)
    if (!none[u]) die("%s: the noncharacter U+%04X is listed", path, unsigned(u));
  for (char32_t u = 0xfffe; u < top; u += 0x10000)
    if (!none[u] || !none[u + 1]) die("%s: a noncharacter of U+%04X is listed", path, unsigned(u));

  std::string out;
  out += "// unassigned.inc: the code points that are no character, which no font draws for\n";
  out += "// sobrel-utf8 but one of -f.\n";
  out += "// Made by: tools/mkutf8.sh utf8\n";
  out += "// From UnicodeData.txt of Debian unicode-data " + std::string(ucdver) + ":\n";
  out += "// the general category Cn (unassigned: the code points it does not list,\n";
  out += "// the noncharacters among them) and Cs (surrogates).\n";
  out += "// Generated; do not edit.\n\n";
  out += "// First and last code point of each range, in order.\n";
  int n;
  out += ranges_of("unassigned_ranges", none, n);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fprintf(stderr, "unassigned: %d ranges\n", n);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "cp932") == 0) return cp932(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "width") == 0) return width(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "invisible") == 0) return invisible(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "unassigned") == 0) return unassigned(argv[2], argv[3]);
  die("usage: mkutf8 cp932 LIBC6-VERSION | mkutf8 width UNICODE-DATA-VERSION EastAsianWidth.txt | "
      "mkutf8 invisible UNICODE-DATA-VERSION UnicodeData.txt | "
      "mkutf8 unassigned UNICODE-DATA-VERSION UnicodeData.txt");
}
