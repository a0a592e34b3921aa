// pc98_test.cc: the PC-9801 font service and DOS forms, built against the interrupt stand-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "glyph/glyph.h"
#include "input/filein.h"
#include "input/input.h"
#include "standin.h"

namespace sobrel {
extern union REGS inr;
}

using namespace sobrel;

TEST(Pc98Font, RequestRegistersAndBitmap) {
  for (int i = 0; i < 34; i++) standin_font[i] = static_cast<unsigned char>(i * 7 + 1);

  struct {
    unsigned char c0, c1;
    unsigned dx;
  } cases[] = {
      {0x88, 0x9f, 0x3021},  // 亜
      {0x00, 0x41, 0x2941},  // A
      {0x00, 0xb1, 0x29b1},  // ｱ
      {0xfb, 0xfc, 0x7c62},  // 髙 of the IBM extension: its twin 0xEEE0
      {0xfa, 0x54, 0x224c},  // ￢: its twin 0x81CA, JIS X 0208
      {0xf0, 0x40, 0x0000},  // refused pair: code 0
      {0xf9, 0xfc, 0x0000},  // the user-defined area
      {0xfc, 0x4c, 0x0000},  // after the last code of lead byte 0xFC
      {0x88, 0x0a, 0x0000},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.c0) << " " << unsigned(c.c1));
    std::memset(buff, 0, sizeof buff);
    int before = calls;
    code[0] = c.c0;
    code[1] = c.c1;
    read_ptn();
    EXPECT_EQ(calls, before + 1);
    EXPECT_EQ(last_call.intno, 0x18);
    EXPECT_EQ(last_call.in.h.ah, 0x14);
    EXPECT_EQ(last_call.in.h.al, 0);
    EXPECT_EQ(last_call.in.x.bx, standin_segment);
    EXPECT_EQ(last_call.in.x.cx, standin_offset);
    EXPECT_EQ(last_call.in.x.dx, c.dx);
    EXPECT_EQ(last_call.in.x.si, 0);
    EXPECT_EQ(last_call.in.x.di, 0);
    EXPECT_EQ(last_call.target, buff);
    EXPECT_EQ(0, std::memcmp(buff, standin_font, sizeof buff));
  }
}

// The break check between pieces of input is the standard input status call of
// DOS, function 0Bh of interrupt 21h, and nothing else.
TEST(Pc98Text, BreakCheckAsksInputStatus) {
  int before = calls;
  check_break();
  EXPECT_EQ(calls, before + 1);
  EXPECT_EQ(last_call.intno, 0x21);
  EXPECT_EQ(last_call.in.h.ah, 0x0b);
  EXPECT_EQ(last_call.in.h.al, 0);
}

// The DOS form reads the file in binary and keeps the input contract:
// every CR dropped, wherever it stands, and nothing read from the first
// Ctrl-Z on. Pieces of three bytes make the first one all CRs, which must
// not pass for the end of the file.
TEST(Pc98Text, ReadsDosText) {
  std::string path = testing::TempDir() + "pc98_dostext.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "\r\r\rAB\r\nC\rD\r\n\x1a"
      "EF\n",
      f);
  std::fclose(f);

  ASSERT_EQ(open_input(path.c_str()), 0);
  std::string got;
  unsigned char piece[3];
  for (long n; (n = read_dos(piece, sizeof piece)) > 0;)
    got.append(reinterpret_cast<char*>(piece), n);
  close_input();
  EXPECT_EQ(got, "AB\nCD\n");
  std::remove(path.c_str());

  EXPECT_NE(open_input("."), 0);
}
