// fonts_test.cc: the fonts of the system against the same fonts in another form: Unifont's PCF
// and OpenType, pcf2bdf's text of the PCF files, and fonts that are bad or asked for badly.
#include "glyph/fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "utf8/tables.h"

using namespace sobrel;

namespace {

const std::string misc = "/usr/share/fonts/X11/misc/";
const std::string unifont_pcf = misc + "unifont.pcf.gz";
const std::string unifont_otf = "/usr/share/fonts/opentype/unifont/unifont.otf";

// The dot at row r, column x of a cell.
bool dot(const cell& g, int r, int x) {
  return (g.bits[r * ((g.w + 7) / 8) + x / 8] >> (7 - x % 8) & 1) != 0;
}

// A cell as text, a row a line, for the messages of a failure.
std::string show(const cell& g) {
  std::string s;
  for (int r = 0; r < g.rows; r++) {
    for (int x = 0; x < g.w; x++) s += dot(g, r, x) ? '#' : '.';
    s += '\n';
  }
  return s;
}

class fonts_test : public ::testing::Test {
 protected:
  void SetUp() override { close_fonts(); }
  void TearDown() override { close_fonts(); }
};

// Unifont's PCF (xfonts-unifont) and its OpenType (fonts-unifont) are the
// same drawing on a grid of 16 pixels: every glyph the one has, the other
// has, with the same advance and the same dots. Sixteen code points of
// every block of the Basic Multilingual Plane (from the Unicode data) and
// all of its emoji blocks are compared. Marks are left out: the OpenType
// form gives them no advance, and draws them to the left of it, over the
// character before.
TEST_F(fonts_test, unifont_pcf_and_opentype_agree) {
  ASSERT_EQ(open_fonts((unifont_pcf + "," + unifont_otf).c_str(), 16), nullptr) << font_error();
  std::ifstream blocks("/usr/share/unicode/Blocks.txt");
  ASSERT_TRUE(blocks) << "Blocks.txt of unicode-data";
  std::vector<std::pair<char32_t, char32_t>> ranges;
  for (std::string line; std::getline(blocks, line);) {
    unsigned first, last;
    char name[128];
    if (std::sscanf(line.c_str(), "%x..%x; %127[^\n]", &first, &last, name) != 3) continue;
    if (first > 0xffff) continue;
    std::string n = name;
    if (n.find("Surrogates") != std::string::npos || n == "Private Use Area") continue;
    bool emoji = n == "Miscellaneous Symbols" || n == "Dingbats" ||
                 n == "Miscellaneous Symbols and Arrows" || n == "Miscellaneous Technical";
    char32_t step = emoji ? 1 : (last - first + 1) / 16;
    for (char32_t cp = first; cp <= last; cp += step) ranges.push_back({cp, cp});
  }
  ASSERT_GT(ranges.size(), 100u);
  int compared = 0;
  for (auto [cp, unused] : ranges) {
    if (invisible(cp)) continue;
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(cp));
    cell a, b;
    int ra = font_glyph(0, cp, a), rb = font_glyph(1, cp, b);
    ASSERT_EQ(ra, rb);
    if (ra != 1 || b.w == 0) continue;
    compared++;
    ASSERT_EQ(a.rows, 16);
    ASSERT_EQ(b.rows, 16);
    EXPECT_EQ(a.base, b.base);
    ASSERT_EQ(a.w, b.w);
    EXPECT_EQ(show(a), show(b));
  }
  EXPECT_GT(compared, 1000);
}

// The glyphs of a BDF file: encoding -> {BBX, rows of hex}.
struct bdf_glyph {
  int w, h, x, y;
  std::vector<std::string> rows;
};

std::map<long, bdf_glyph> read_bdf(const std::string& pcf, int& ascent) {
  std::map<long, bdf_glyph> glyphs;
  std::string cmd = "pcf2bdf '" + pcf + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return glyphs;
  std::string text;
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  std::istringstream in(text);
  long enc = -1;
  bdf_glyph g{};
  bool bitmap = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string key;
    l >> key;
    if (key == "FONT_ASCENT") l >> ascent;
    if (key == "ENCODING") l >> enc;
    if (key == "BBX") l >> g.w >> g.h >> g.x >> g.y;
    if (key == "BITMAP") {
      bitmap = true;
      g.rows.clear();
    } else if (key == "ENDCHAR") {
      glyphs[enc] = g;
      bitmap = false;
    } else if (bitmap) {
      g.rows.push_back(key);
    }
  }
  return glyphs;
}

// Glyph rows against pcf2bdf's BDF text of the same PCF file: the JIS
// fonts by their JIS codes (from the code tables of JIS X 0208, 0201 and
// 0213), Unifont by Unicode. Each dot of the BDF glyph, placed by its
// bounding box on the baseline at FONT_ASCENT, is the dot of the cell.
TEST_F(fonts_test, glyph_rows_are_pcf2bdfs) {
  const struct {
    const char* file;
    char32_t cp;
    long code;
  } cases[] = {
      {"jiskan16-2004-1", 0x20b9f, 0x4f54},  // 𠮟, plane 1 row 47 cell 52
      {"jiskan16-2004-1", 0x3042, 0x2422},   // あ, as in JIS X 0208
      {"jiskan16-2000-2", 0x29e3d, 0x7d4c},  // 𩸽, plane 2 row 93 cell 44
      {"jiskan16-2000-2", 0x20089, 0x2121},  // 𠂉, EUC-JISX0213 8F A1 A1: plane 2 row 1 cell 1
      {"shnmk16", 0x6f22, 0x3441},           // 漢, JIS X 0208 row 20 cell 33
      {"shnmk16", 0x2460, -1},               // ①, not in JIS X 0208
      {"shnm8x16r", 0xff71, 0xb1},           // ｱ, JIS X 0201 katakana
      {"shnm8x16r", 0xa5, 0x5c},             // ¥, JIS X 0201 Roman 0x5C
      {"shnm8x16r", 0x41, 0x41},             // A
      {"K12-2004-1", 0x3042, 0x2422},        // あ at 12 dots
      {"unifont", 0x41, 0x41},               // A
      {"unifont", 0xd55c, 0xd55c},           // 한
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " U+" << std::hex << unsigned(c.cp));
    close_fonts();
    std::string path = misc + c.file + ".pcf.gz";
    ASSERT_EQ(open_fonts(path.c_str(), 16), nullptr) << font_error();
    int ascent = 0;
    auto bdf = read_bdf(path, ascent);
    ASSERT_FALSE(bdf.empty()) << "pcf2bdf " << path;
    cell g;
    int r = font_glyph(0, c.cp, g);
    if (c.code < 0) {
      EXPECT_EQ(r, 0);
      continue;
    }
    ASSERT_EQ(r, 1);
    ASSERT_TRUE(bdf.count(c.code));
    const bdf_glyph& b = bdf[c.code];
    EXPECT_EQ(g.base, ascent);
    std::string want;
    for (int row = 0; row < g.rows; row++) {
      for (int x = 0; x < g.w; x++) {
        int br = row - (ascent - b.y - b.h), bx = x - b.x;
        bool on = false;
        if (br >= 0 && br < b.h && bx >= 0 && bx < b.w) {
          unsigned long v = std::strtoul(b.rows[br].c_str(), nullptr, 16);
          int bits = 4 * static_cast<int>(b.rows[br].size());
          on = (v >> (bits - 1 - bx) & 1) != 0;
        }
        want += on ? '#' : '.';
      }
      want += '\n';
    }
    EXPECT_EQ(show(g), want);
  }
}

// A font of each kind through the chain's pixel size: an outline font
// takes it as its rows, a bitmap font keeps its own. A name that is both
// (unifont) is the outline form.
TEST_F(fonts_test, sizes) {
  const struct {
    const char* font;
    int px, rows;
  } cases[] = {
      {"IPAGothic:pixelsize=32", 16, 32},
      {"IPAGothic", 24, 24},
      {"unifont", 32, 32},
      {"/usr/share/fonts/X11/misc/unifont.pcf.gz", 32, 16},
      {"K12-2004-1", 16, 12},
      {"Unifont Upper", 16, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    close_fonts();
    ASSERT_EQ(open_fonts(c.font, c.px), nullptr) << font_error();
    int rows, base;
    font_metrics(0, rows, base);
    EXPECT_EQ(rows, c.rows);
    EXPECT_GT(base, rows / 2);
    EXPECT_LE(base, rows);
  }
}

// A scratch folder of the test's own in the system's folder for them,
// removed at the end.
struct scratch {
  std::string dir;
  scratch() {
    std::string t = (std::filesystem::temp_directory_path() / "fonts_testXXXXXX").string();
    dir = mkdtemp(t.data());
  }
  ~scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  }
};

std::string head(const std::string& file, size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

// A BDF font of one glyph 'A' of h rows in a font of px pixels.
std::string bdf(int px, int h) {
  std::string s = "STARTFONT 2.1\nFONT -test-test-medium-r-normal--" + std::to_string(px) +
                  "-0-75-75-c-80-iso10646-1\nSIZE " + std::to_string(px) +
                  " 75 75\nFONTBOUNDINGBOX 8 " + std::to_string(h) +
                  " 0 0\nSTARTPROPERTIES 4\nFONT_ASCENT " + std::to_string(px) +
                  "\nFONT_DESCENT 0\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING "
                  "\"1\"\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 "
                  "0\nBBX 8 " +
                  std::to_string(h) + " 0 0\nBITMAP\n";
  for (int i = 0; i < h; i++) s += "FF\n";
  return s + "ENDCHAR\nENDFONT\n";
}

// Bad fonts and odd requests: each a message that names the font and says
// what is wrong (what FreeType said, where it said something), never a
// crash or a glyph of a huge size.
TEST_F(fonts_test, bad_fonts) {
  scratch s;
  std::string cut_otf = s.put("cut.otf", head(unifont_otf, 3000));
  std::string cut_pcf = s.put("cut.pcf.gz", head(unifont_pcf, 20000));
  std::string text = s.put("text.ttf", "this is not a font\n");
  std::string empty = s.put("empty.bdf", "");
  std::string tall = s.put("tall.bdf", bdf(300, 300));
  std::string taller = s.put("taller.bdf", bdf(16, 400));
  std::string koi8 = bdf(16, 16);
  koi8.replace(koi8.find("\"ISO10646\""), 10, "\"KOI8\"");
  koi8.replace(koi8.find("iso10646-1"), 10, "koi8-r");
  koi8.replace(koi8.find("ENCODING \"1\""), 12, "ENCODING \"R\"");
  koi8 = s.put("koi8.bdf", koi8);
  std::string bdf_gz = s.put("a.bdf", bdf(16, 16)) + ".gz";
  ASSERT_EQ(std::system(("gzip -f '" + s.dir + "/a.bdf'").c_str()), 0);
  const struct {
    std::string font;
    int px;
    const char* says;  // a part of the message
    bool opens;        // the font opens, and its glyph 'A' fails
  } cases[] = {
      {text, 16, "unknown file format", false},
      {empty, 16, "unknown file format", false},
      {cut_otf, 16, "table missing", false},
      {cut_pcf, 16, "unknown file format", false},
      {s.dir + "/none.pcf", 16, "No such file or directory", false},
      {"No Such Family At All", 16, "no font of the family \"No Such Family At All\"", false},
      {"unifont:pixelsize=0", 16, "a pixel size of 0: 1 to 256", false},
      {"IPAGothic:pixelsize=5000", 16, "a pixel size of 5000: 1 to 256", false},
      {tall, 16, "its glyphs are 300 rows: 1 to 256", false},
      {taller, 16, "a glyph of 8 by 400 dots", true},
      {koi8, 16, "character set (KOI8-R) is none of JIS", false},
      {bdf_gz, 16, "unknown file format", false},  // FreeType inflates PCF fonts alone
      {"unifont,", 16, "an empty name", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    close_fonts();
    const char* why = open_fonts(c.font.c_str(), c.px);
    if (c.opens) {
      ASSERT_EQ(why, nullptr) << why;
      cell g;
      ASSERT_EQ(font_glyph(0, 'A', g), -1);
      why = font_error();
    }
    ASSERT_NE(why, nullptr);
    EXPECT_NE(std::strstr(why, c.says), nullptr) << why;
    if (c.font.find(',') == std::string::npos) {
      EXPECT_NE(std::strstr(why, c.font.c_str()), nullptr) << why;
    }
  }
}

// A compressed PCF file that zlib does not inflate whole is read by
// FreeType itself, as every compressed file was before zlib inflated them:
// one whose check of the inflated bytes is wrong (FreeType does not check
// it) and one that is not compressed at all, named as if it were. Each
// draws what the sound file draws.
TEST_F(fonts_test, compressed_files_that_zlib_refuses) {
  scratch s;
  std::string sound = misc + "shnm8x16r.pcf.gz";
  std::string bytes = head(sound, 1 << 20);
  ASSERT_GT(bytes.size(), 18u);
  std::string damaged = bytes;
  damaged[damaged.size() - 8] = static_cast<char>(damaged[damaged.size() - 8] ^ 1);  // its CRC-32
  std::string plain = s.dir + "/plain.pcf.gz";
  ASSERT_EQ(std::system(("gzip -dc '" + sound + "' >'" + plain + "'").c_str()), 0);
  auto glyph = [](const std::string& font) {
    close_fonts();
    if (const char* why = open_fonts(font.c_str(), 16)) return std::string(why);
    cell g;
    return font_glyph(0, 'A', g) == 1 ? show(g) : std::string("no A");
  };
  std::string want = glyph(sound);
  ASSERT_NE(want.find('#'), std::string::npos) << want;
  for (const std::string& font : {s.put("damaged.pcf.gz", damaged), plain}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(glyph(font), want);
  }
}

// A font file's name is looked for in the font folders, without
// fontconfig: the file of the best form the first folder has (the
// outline forms first, then compressed PCF before BDF), down to four
// folders deep. Each case lays out fonts in the user's folders, as links
// to the system's fonts and BDF fonts of their own sizes, and sees which
// one opens by its rows.
TEST_F(fonts_test, names_in_the_font_folders) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path in the home folder, font
    int rows;                                                // 0: not found
  } cases[] = {
      {"OpenType before BDF",
       {{"data/fonts/misc/sbt.bdf", "bdf12"}, {"data/fonts/opentype/u/sbt.otf", "otf"}},
       24},
      {"OpenType outside a folder named for it",
       {{"data/fonts/a/sbt.bdf", "bdf12"}, {"data/fonts/b/c/sbt.otf", "otf"}},
       24},
      {"a compressed PCF before BDF",
       {{"data/fonts/a/sbt.bdf", "bdf20"}, {"data/fonts/b/sbt.pcf.gz", "k12"}},
       12},
      {"the first folder with the name, whatever its form",
       {{"data/fonts/sbt.bdf", "bdf20"}, {".fonts/sbt.otf", "otf"}},
       20},
      {"four folders down", {{"data/fonts/a/b/c/d/sbt.bdf", "bdf20"}}, 20},
      {"five folders down is too deep", {{"data/fonts/a/b/c/d/e/sbt.bdf", "bdf20"}}, 0},
  };
  const std::map<std::string, std::string> links = {{"otf", unifont_otf},
                                                    {"k12", misc + "K12-2004-1.pcf.gz"}};
  const char* home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string was_home = home != nullptr ? home : "", was_data = data != nullptr ? data : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scratch s;
    for (const auto& [path, font] : c.files) {
      std::string to = s.dir + "/" + path;
      std::filesystem::create_directories(std::filesystem::path(to).parent_path());
      if (font.rfind("bdf", 0) == 0)
        std::ofstream(to) << bdf(std::stoi(font.substr(3)), std::stoi(font.substr(3)));
      else
        std::filesystem::create_symlink(links.at(font), to);
    }
    setenv("HOME", s.dir.c_str(), 1);
    setenv("XDG_DATA_HOME", (s.dir + "/data").c_str(), 1);
    close_fonts();
    const char* why = open_fonts("sbt", 24);
    if (c.rows == 0) {
      // Not a file's name, so a family that fontconfig does not have.
      ASSERT_NE(why, nullptr);
      EXPECT_NE(std::strstr(why, "no font of the family"), nullptr) << why;
      continue;
    }
    ASSERT_EQ(why, nullptr) << why;
    int rows, base;
    font_metrics(0, rows, base);
    EXPECT_EQ(rows, c.rows);
  }
  auto restore = [](const char* name, const char* was, const std::string& value) {
    if (was != nullptr)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  };
  restore("HOME", home, was_home);
  restore("XDG_DATA_HOME", data, was_data);
}

// A character that no font of the chain has comes from the font that
// fontconfig finds for it, opened once for all the characters it has.
TEST_F(fonts_test, fallback) {
  ASSERT_EQ(open_fonts("shnmk16", 16), nullptr) << font_error();
  cell g;
  ASSERT_EQ(font_glyph(0, 0x1f600, g), 0);  // 😀
  int i = fallback(0x1f600, 16);
  ASSERT_GT(i, 0);
  ASSERT_EQ(font_glyph(i, 0x1f600, g), 1);
  EXPECT_EQ(g.rows, 16);
  EXPECT_EQ(fallback(0x1f601, 16), i);  // 😁 from the same font
  EXPECT_EQ(font_count(), 2);
  EXPECT_EQ(fallback(0x10fffd, 16), -1);  // a private use code point nothing draws
  EXPECT_EQ(fallback(0x10fffd, 16), -1);
}

// The fallback for a character is the font that fc-match, fontconfig's
// own command, names for a pattern of that character alone, when the
// font has it (fc-list names a font that has it); none when no font has
// it. The characters are of blocks that different fonts draw, several of
// one block, and the fallbacks opened before are tried first, so a later
// character of a block whose first font lacks it is asked of the next.
TEST_F(fonts_test, fallback_is_the_font_fontconfig_matches) {
  auto sh = [](const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  };
  if (sh("command -v fc-match fc-list").empty()) GTEST_SKIP() << "fc-match is not installed";
  const char32_t cps[] = {0x0100, 0x0101,   0x0250,  0x0531,  0x2200,  0x22ff,  0x2580,
                          0x2b50, 0x1f600,  0x1f680, 0x1f9e0, 0x20000, 0x2a6d6, 0xac00,
                          0xd7a3, 0x10fffd, 0xe0001, 0x1d11e, 0x16a0};
  for (char32_t cp : cps) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(cp));
    std::string has = sh(std::string("fc-list ':charset=") + hex + "' file");
    std::string want =
        has.empty() ? "" : sh(std::string("fc-match -f '%{file}' ':charset=") + hex + "'");
    int i = fallback(cp, 16);
    std::string got = i < 0 ? "" : state_of<fonts_state>->faces[i].name;
    EXPECT_EQ(got, want) << "U+" << hex;
  }
}

// A fallback's glyph fits the cell that its character takes on a
// terminal: half the pixel size a column, two columns for a wide
// character (utf8/tables.h), and the pixel size in rows, with every dot
// on its rows. An outline font is asked smaller rather than cut, so the
// glyph fills more than half the cell. 😀 is wide; Ā, ⋿ and ꙮ are narrow,
// and wider than half of 16 pixels in the fonts that draw them.
TEST_F(fonts_test, fallback_fits_the_terminal_cell) {
  const struct {
    char32_t cp;
    int px, cell;
  } cases[] = {{0x1f600, 16, 16}, {0x0100, 16, 8},   {0x22ff, 16, 8},
               {0xa66e, 16, 8},   {0x1f600, 24, 24}, {0x0100, 24, 12}};
  for (const auto& c : cases) {
    close_fonts();
    int i = fallback(c.cp, c.px);
    ASSERT_GE(i, 0) << std::hex << unsigned(c.cp);
    cell g;
    ASSERT_EQ(font_glyph(i, c.cp, g), 1);
    EXPECT_EQ(g.rows, c.px);
    EXPECT_LE(g.w, c.cell) << std::hex << unsigned(c.cp) << " at " << std::dec << c.px << "\n"
                           << show(g);
    int right = 0;
    for (int r = 0; r < g.rows; r++)
      for (int x = 0; x < g.w; x++)
        if (dot(g, r, x) && x + 1 > right) right = x + 1;
    EXPECT_GT(right, c.cell / 2) << std::hex << unsigned(c.cp) << "\n" << show(g);
  }
}

// A font named again, by its name, its path or a link to its file, is
// one face, and so is a compressed bitmap font named twice; the same file
// at another pixel size is a face of its own.
TEST_F(fonts_test, a_file_is_one_face) {
  std::string link = ::testing::TempDir() + "unifont_link.otf";
  std::remove(link.c_str());
  ASSERT_EQ(symlink(unifont_otf.c_str(), link.c_str()), 0);
  const struct {
    std::string list;
    int faces;
  } cases[] = {{"unifont,unifont", 1},
               {"unifont," + unifont_otf + "," + link, 1},
               {"jiskan16-2004-1,unifont,jiskan16-2004-1", 2},
               {"unifont,unifont:pixelsize=32,unifont:pixelsize=32", 2}};
  for (const auto& c : cases) {
    close_fonts();
    ASSERT_EQ(open_fonts(c.list.c_str(), 16), nullptr) << font_error();
    EXPECT_EQ(font_count(), c.faces) << c.list;
  }
  std::remove(link.c_str());
}

// The glyphs kept of every font take no more than their room, however
// many are asked: IPAGothic at 128 pixels, 2 KiB a glyph, over the 20,992
// kanji of U+4E00 to U+9FFF. A glyph past the room is given all the same,
// not kept, and the same dots as one drawn while there was room; the
// glyphs kept before stay where they were.
TEST_F(fonts_test, the_glyphs_kept_stay_within_their_room) {
  ASSERT_EQ(open_fonts("ipag", 128), nullptr) << font_error();
  const auto& fs = *state_of<fonts_state>;
  cell first;
  ASSERT_EQ(font_glyph(0, 0x4e00, first), 1);
  const unsigned char* at = first.bits;
  char32_t loose = 0;
  std::string drawn;
  for (char32_t cp = 0x4e00; cp <= 0x9fff; cp++) {
    cell g;
    if (font_glyph(0, cp, g) != 1) continue;
    if (!glyph_kept() && loose == 0) {
      loose = cp;
      drawn = show(g);
    }
  }
  EXPECT_LE(fs.kept_bytes, fs.glyphs_room);
  ASSERT_NE(loose, 0u) << "every glyph was kept";
  ASSERT_EQ(font_glyph(0, 0x4e00, first), 1);
  EXPECT_EQ(first.bits, at);
  EXPECT_TRUE(glyph_kept());
  close_fonts();
  ASSERT_EQ(open_fonts("ipag", 128), nullptr) << font_error();
  cell g;
  ASSERT_EQ(font_glyph(0, loose, g), 1);
  EXPECT_TRUE(glyph_kept());
  EXPECT_EQ(show(g), drawn);
}

}  // namespace
