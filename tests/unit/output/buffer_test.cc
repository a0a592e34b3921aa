// buffer_test.cc: the buffered standard output, its messages and its failures, written to memory.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "banner/banner.h"
#include "banner/glyphs.h"
#include "output/out.h"

using namespace sobrel;
using namespace test_glyphs;

TEST(Output, MessagesEndInCrLf) {
  start("");
  say("ab\ncd\n");
  EXPECT_EQ(output(), "ab\r\ncd\r\n");
  start("");
  put("ab\ncd");
  say("\nef");
  EXPECT_EQ(output(), "ab\ncd\r\nef");
}

// A failing device is reported once through werr, whether the write that
// failed was a flush or a send; what follows is dropped rather than
// retried.
TEST(Output, FailedWriteIsKept) {
  struct {
    const char* name;
    void (*write)();
    int error;
  } cases[] = {
      {"in flush", flush, ENOSPC},
      {"in send", send, EPIPE},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    start("");
    say("x\n");
    sink_errno = c.error;
    c.write();
    EXPECT_EQ(state_of<out_state>->werr, c.error);
    sink_errno = 0;
    say("y\n");
    flush();
    EXPECT_EQ(state_of<out_state>->werr, c.error);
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
