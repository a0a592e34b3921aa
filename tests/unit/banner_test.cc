// banner_test.cc: the composer and the two block forms, written to memory.
#include "banner/banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "glyph/glyph.h"
#include "out/out.h"
#include "sink.h"
#include "sobrel/chr.h"

using namespace sobrel;

namespace {

// Resets the block and the device, with display string c.
void start(const char* c) {
  ASSERT_TRUE(setchr(c));
  flush();
  empty();
  sunk.clear();
  sink_errno = 0;
  werr = 0;
}

// Puts a glyph into buff: a single-byte one when wide is false, whose rows
// are rows(r) & 0xff, or a two-byte one with rows(r) as 16 dots.
template <typename f>
void glyph(bool wide, f rows) {
  code[0] = wide ? 0x88 : 0;
  code[1] = 0x9f;
  for (int r = 0; r < 16; r++) {
    if (wide) {
      buff[2 + 2 * r] = rows(r) >> 8;
      buff[3 + 2 * r] = rows(r) & 0xff;
    } else {
      buff[2 + r] = rows(r) & 0xff;
    }
  }
  print_ptn();
}

// The text of a row of dots, leftmost dot in the high bit.
std::string text(unsigned bits, int dots, const std::string& c) {
  std::string s;
  for (int d = dots - 1; d >= 0; d--) s += (bits >> d & 1) ? c : std::string(c.size(), ' ');
  return s;
}

std::string output() {
  flush();
  return sunk;
}

// Row r of test glyph j: j + 16r in the first byte runs through all 256
// values as j does; the second byte of a two-byte glyph is another such
// count.
unsigned count(bool wide, int j, int r) {
  unsigned hi = (j + 16 * r) & 0xff;
  return wide ? hi << 8 | ((7 * j + 3 * r + 0x35) & 0xff) : hi;
}

// Adds the 256 test glyphs to the block, one after another.
void counts(bool wide) {
  for (int j = 0; j < 256; j++) glyph(wide, [=](int r) { return count(wide, j, r); });
}

}  // namespace

// A single-byte glyph takes one byte a row, leftmost dot first; a two-byte
// glyph two. Row r of each test glyph differs, so a mixed-up row shows.
TEST(Compose, GlyphRowsBecomeDisplayText) {
  start("#");
  glyph(false, [](int r) { return 0x80u >> (r % 8) | (r < 8 ? 0x01u : 0x00u); });
  glyph(true, [](int r) { return 0x8001u << (r % 2) | unsigned(r) << 4; });
  print();
  std::string want;
  for (int r = 0; r < 16; r++) {
    want += text(0x80u >> (r % 8) | (r < 8 ? 0x01u : 0x00u), 8, "#");
    want += text((0x8001u << (r % 2) | unsigned(r) << 4) & 0xffff, 16, "#");
    want += "\r\n";
  }
  want += "\r\n";
  EXPECT_EQ(output(), want);
}

// Every bitmap byte in every row of both kinds of glyph, in both block
// forms, with dots of each width: the composer may expand rows in pieces
// of a vector, a lane to a dot, and a fault there shows only for some
// bytes, rows or widths. In CR LF blocks, as sobrel writes them, a clear
// dot is as many spaces as the display bytes and only a partial block's
// rows end in CR LF; in lines, as the UTF-8 companion writes them, a clear
// dot is as many spaces as the display text takes columns, every row ends
// in LF and one more LF follows a partial block. The texts of the lines
// are of every length of entry the composer copies whole.
TEST(Compose, EveryByteInEveryRow) {
  struct {
    std::string set;
    int clear;   // spaces a clear dot: the bytes of set in CR LF blocks, its columns in lines
    bool lines;  // the companion's form, not sobrel's CR LF blocks
  } texts[] = {
      {"#", 1, false},
      {"\x81\xa1", 2, false},
      {"abc", 3, false},
      {"1234", 4, false},
      {"#", 1, true},
      {"##", 2, true},
      {"\xef\xbe\x9b", 1, true},              // ﾛ
      {"\xe2\x96\x88\xe2\x96\x88", 2, true},  // ██
      {"\xf0\x9f\x98\x80", 2, true},          // an emoji
      {"ab", 5, true},
      {"0123456789abcdef", 16, true},
      {"0123456789abcdef", 1, true},
  };
  for (auto& t : texts) {
    for (bool wide : {false, true}) {
      SCOPED_TRACE(t.set + ", " + std::to_string(t.clear) +
                   (t.lines ? " in lines" : " in CR LF blocks") +
                   (wide ? ", two-byte glyphs" : ", single-byte glyphs"));
      if (t.lines) {
        flush();
        mklines(t.set.data(), t.set.size(), t.clear);
        empty();
        sunk.clear();
      } else {
        start(t.set.c_str());
      }
      auto bits = [wide](int j, int r) { return count(wide, j, r); };
      auto row = [&t](unsigned b, int dots) {
        std::string s;
        for (int d = dots - 1; d >= 0; d--) s += (b >> d & 1) ? t.set : std::string(t.clear, ' ');
        return s;
      };
      int per = wide ? 5 : 10, dots = wide ? 16 : 8;
      std::string want;
      for (int first = 0; first < 256; first += per) {
        int last = std::min(first + per, 256);
        bool partial = last - first < per;
        for (int r = 0; r < 16; r++) {
          for (int j = first; j < last; j++) want += row(bits(j, r), dots);
          if (t.lines)
            want += "\n";
          else if (partial)
            want += "\r\n";
        }
        if (!t.lines)
          want += "\r\n";
        else if (partial)
          want += "\n";
      }
      counts(wide);
      if (t.lines)
        finish();
      else if (con > 0)
        print();
      EXPECT_EQ(output(), want);
    }
  }
  start("");  // back to the tool's own dots
}

// Full blocks have no row ends; partial blocks end every row with CR LF;
// both end with one more CR LF. Widths are columns: 1 single, 2 double.
TEST(Compose, BlockForms) {
  struct {
    const char* name;
    std::string widths;  // '1' or '2' per glyph
    bool end;            // write the pending block at the end
    std::string blocks;  // per block: 'F' full, or the columns of a partial one
  } cases[] = {
      {"ten single", "1111111111", true, "F"},
      {"five double", "22222", true, "F"},
      {"eight single and a double", "111111112", true, "F"},
      {"nine single then a double", "1111111112", true, "92"},
      {"two single at the end", "11", true, "2"},
      {"full then partial", "11111111111", true, "F1"},
      {"double at nine after a full block",
       "22222"
       "111111111"
       "2",
       true, "F92"},
      {"nothing pending", "", false, ""},
  };
  for (const char* c : {"\xdb", "\x81\xa1", "abc", "1234"}) {
    long n = std::strlen(c);
    for (auto& t : cases) {
      SCOPED_TRACE(std::string(t.name) + " with " + std::to_string(n) + "-byte dots");
      start(c);
      for (char w : t.widths) glyph(w == '2', [](int) { return 0xffffu; });
      if (t.end && con > 0) print();
      // Exact byte counts: a full block is 16 * 80n + 2 bytes, a partial
      // block of c columns 16 * (8cn + 2) + 2.
      long size = 0;
      for (char b : t.blocks) size += b == 'F' ? 16 * 80 * n + 2 : 16 * (8 * (b - '0') * n + 2) + 2;
      std::string got = output();
      ASSERT_EQ(long(got.size()), size);
      // Every dot is set, so the text is chr repeated, with CR LF only at
      // row ends of partial blocks and at block ends.
      long at = 0;
      for (char b : t.blocks) {
        int colsb = b == 'F' ? 10 : b - '0';
        std::string row;
        for (int d = 0; d < 8 * colsb; d++) row += c;
        for (int r = 0; r < 16; r++) {
          EXPECT_EQ(got.substr(at, row.size()), row) << "row " << r;
          at += row.size();
          if (b != 'F') {
            EXPECT_EQ(got.substr(at, 2), "\r\n");
            at += 2;
          }
        }
        EXPECT_EQ(got.substr(at, 2), "\r\n");
        at += 2;
      }
    }
  }
}

// The rules of the block hold in lines as well: nine single-byte glyphs
// and a two-byte one push out a partial block of nine columns.
TEST(Lines, TwoByteGlyphAtColumnNine) {
  flush();
  mklines("#", 1, 1);
  empty();
  sunk.clear();
  for (int j = 0; j < 9; j++) glyph(false, [](int) { return 0xffu; });
  glyph(true, [](int) { return 0x0000u; });
  finish();
  std::string want;
  for (int r = 0; r < 16; r++) want += std::string(72, '#') + "\n";
  want += "\n";
  for (int r = 0; r < 16; r++) want += std::string(16, ' ') + "\n";
  want += "\n";
  EXPECT_EQ(output(), want);
  start("");
}

// Clear dots are as wide as set ones and are never trimmed; the display
// bytes, a percent sign included, go out as they are.
TEST(Compose, ClearDotsAndLiteralBytes) {
  for (const char* c : {"%", "%s", "%n%n", "\\", "\xff\x0a"}) {
    SCOPED_TRACE(c);
    start(c);
    glyph(false, [](int r) { return r == 0 ? 0x81u : 0u; });
    print();
    std::string sp(std::strlen(c), ' ');
    std::string want = c + sp + sp + sp + sp + sp + sp + c + "\r\n";
    std::string blank;
    for (int d = 0; d < 8; d++) blank += sp;
    for (int r = 1; r < 16; r++) want += blank + "\r\n";
    want += "\r\n";
    EXPECT_EQ(output(), want);
  }
}

TEST(Output, MessagesEndInCrLf) {
  start("");
  say("ab\ncd\n");
  EXPECT_EQ(output(), "ab\r\ncd\r\n");
}

// A failing device is reported once through werr, whether the write that
// failed was a flush or a send; what follows is dropped rather than
// retried.
TEST(Output, FailedWriteIsKept) {
  struct {
    const char* name;
    void (*write)();
    int err;
  } cases[] = {
      {"flush", flush, ENOSPC},
      {"send", send, EPIPE},
  };
  for (auto& t : cases) {
    SCOPED_TRACE(t.name);
    start("");
    say("x\n");
    sink_errno = t.err;
    t.write();
    EXPECT_EQ(werr, t.err);
    sink_errno = 0;
    say("y\n");
    flush();
    EXPECT_EQ(werr, t.err);
    EXPECT_EQ(sunk, "");
  }
}

// send hands on the complete blocks at once and leaves the pending block
// where it is; what later goes out, by send or by a full buffer, starts
// where the last write ended, so that no byte is lost or written twice.
// Every dot is set: a full block of one-byte dots is 16 * 80 of them and
// CR LF, 1,282 bytes, and 103 of them fill the 128 KiB buffer.
TEST(Output, SendHandsOnTheCompleteBlocks) {
  struct {
    const char* name;
    std::vector<int> steps;  // a count of single-byte glyphs to add, or 0 to send
  } cases[] = {
      {"nothing ready", {3, 0}},
      {"a partial block stays pending", {13, 0, 7, 0}},
      {"twice over the same bytes", {10, 0, 0}},
      {"then the buffer fills", {10, 0, 1500, 0, 4}},
      {"after the buffer has filled", {1500, 0, 1500}},
  };
  const std::string block = std::string(16 * 80, '#') + "\r\n";
  for (auto& t : cases) {
    SCOPED_TRACE(t.name);
    start("#");
    long glyphs = 0;
    for (int s : t.steps) {
      for (int i = 0; i < s; i++) glyph(false, [](int) { return 0xffu; });
      glyphs += s;
      if (s == 0) {
        send();
        ASSERT_EQ(long(sunk.size()), glyphs / 10 * long(block.size()));
        for (long at = 0; at < long(sunk.size()); at += block.size())
          ASSERT_EQ(sunk.compare(at, block.size(), block), 0) << "at " << at;
      }
    }
    std::string want;
    for (long b = 0; b < glyphs / 10; b++) want += block;
    if (con > 0) {
      print();
      for (int r = 0; r < 16; r++) want += std::string(8 * (glyphs % 10), '#') + "\r\n";
      want += "\r\n";
    }
    EXPECT_EQ(output(), want);
  }
}
