// reader.cc: UTF-8 text converted piece by piece to code page 932.
#include "utf8/reader.h"

#include <cstring>

#include "utf8/codec.h"
#include "utf8/tables.h"

namespace sobrel {

namespace {

// The start of the bytes of this call of convert: set by each call.
unsigned char* base;

// Leaves cp to the driver at o, with its line and byte offset past
// owned_line and owned_offset; false when there is no room for it.
bool leave(char32_t cp, const unsigned char* o, int line, int offset) {
  if (nowned == owned_max) return false;
  owned[nowned++] = {static_cast<int>(o - base), cp, line, offset};
  return true;
}

// Leaves cp, which code page 932 lacks, to the driver at o, the reader on
// its line and the character at byte offset offset. Out of line: a rare
// path, kept from the registers of the usual loop.
[[gnu::noinline]] bool leave_lacking(char32_t cp, const unsigned char* o, long long offset);

template <bool every>
long convert_piece(const unsigned char* p, long n, unsigned char* to, bool last);

}  // namespace

// Written afresh by each call of convert, for its caller (reader.h).
owned_char owned[owned_max];
long nowned;
long long owned_line, owned_offset;

void own_chars(bool (*has)(char32_t cp), bool every) {
  auto& rd = *state_of<reader_state>;
  rd.own = has;
  rd.own_every = every && has != nullptr;
}

void start_text(void (*lacking)(char32_t cp)) {
  auto& rd = *state_of<reader_state>;
  rd.report = lacking;
  rd.in_line = 1;
  rd.in_offset = 0;
  rd.stopped = stop::none;
  rd.nheld = 0;
  rd.begun = false;
}

long convert(const unsigned char* p, long n, unsigned char* to, bool last) {
  base = to;
  nowned = 0;
  owned_line = state_of<reader_state>->in_line;
  owned_offset = state_of<reader_state>->in_offset;
  // The loop that leaves every character to the driver is a form of its
  // own, so that the usual one stays as it is.
  return state_of<reader_state>->own_every ? convert_piece<true>(p, n, to, last)
                                           : convert_piece<false>(p, n, to, last);
}

namespace {

bool leave_lacking(char32_t cp, const unsigned char* o, long long offset) {
  return leave(cp, o, static_cast<int>(state_of<reader_state>->in_line - owned_line),
               static_cast<int>(offset - owned_offset));
}

template <bool every>
long convert_piece(const unsigned char* p, long n, unsigned char* to, bool last) {
  auto& rd = *state_of<reader_state>;
  unsigned char* o = to;
  if (rd.stopped != stop::none) return 0;
  // A character cut by the last piece is completed from this one first.
  while (rd.nheld > 0) {
    unsigned char c[4];
    std::memcpy(c, rd.held, rd.nheld);
    int take = n < 4 - rd.nheld ? static_cast<int>(n) : 4 - rd.nheld;
    std::memcpy(c + rd.nheld, p, take);
    utf8_char u = decode_utf8(c, rd.nheld + take);
    if (u.len == utf8_incomplete) {
      // Still short: the piece was smaller than the character.
      std::memcpy(rd.held + rd.nheld, p, take);
      rd.nheld += take;
      if (!last) return 0;
      rd.stopped = stop::cut;
      return 0;
    }
    if (u.len == utf8_invalid) {
      rd.stopped = stop::invalid;
      return 0;
    }
    // The character is complete: convert it where it stands, then go on
    // after its bytes in this piece.
    unsigned char whole[4];
    std::memcpy(whole, c, u.len);
    int from_p = u.len - rd.nheld;
    rd.nheld = 0;
    long m = convert_piece<every>(whole, u.len, o, false);
    o += m;
    p += from_p;
    n -= from_p;
    if (rd.stopped != stop::none) return o - to;
  }
  // The offset moves with i, and is put back in the state where anything
  // else may read it: before a call out, and at the end.
  const long long from = rd.in_offset;
  // The place of a character left to the driver, past where the call
  // began: the lines counted in this piece, and i past this piece's
  // offset. Locals, which the stores through o do not make the loop
  // load again.
  const int at = static_cast<int>(from - owned_offset);
  int line = static_cast<int>(rd.in_line - owned_line);
  long i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {
      // One byte: an LF ends a line and stays, a CR is dropped.
      i++;
      rd.begun = true;
      if (b == '\r') continue;
      if (b == '\n') rd.in_line++;
      // A line end is on the line that it ends.
      if constexpr (every) {
        bool left = leave(b, o, line, at + static_cast<int>(i) - 1);
        line += b == '\n';
        if (left) continue;
      }
      *o++ = static_cast<unsigned char>(cp932_of(b));
      continue;
    }
    utf8_char u = decode_utf8(p + i, n - i);
    if (u.len == utf8_incomplete) {
      if (last) {
        rd.stopped = stop::cut;
        break;
      }
      rd.nheld = static_cast<int>(n - i);
      std::memcpy(rd.held, p + i, rd.nheld);
      break;
    }
    if (u.len == utf8_invalid) {
      rd.stopped = stop::invalid;
      break;
    }
    bool first = !rd.begun;
    rd.begun = true;
    if (!(first && u.cp == 0xfeff)) {
      unsigned c = cp932_of(u.cp);
      if constexpr (every)
        if (leave(u.cp, o, line, at + static_cast<int>(i))) c = cp932_dropped;
      if (c == cp932_none) rd.in_offset = from + i;
      if (c == cp932_none && rd.own != nullptr && rd.own(u.cp) && leave_lacking(u.cp, o, from + i))
        c = cp932_dropped;
      if (c == cp932_none) {
        rd.report(u.cp);
        c = 0x81ac;  // 〓
      }
      if (c == cp932_dropped) {
        // Nothing is drawn, as code page 932 writes no bytes for it.
      } else if (c > 0xff) {
        *o++ = static_cast<unsigned char>(c >> 8);
        *o++ = static_cast<unsigned char>(c);
      } else {
        *o++ = static_cast<unsigned char>(c);
      }
    }
    i += u.len;
  }
  rd.in_offset = from + i;
  return o - to;
}

}  // namespace

}  // namespace sobrel
