// reader.cc: UTF-8 text converted piece by piece to code page 932.
#include "utf8/reader.h"

#include <cstring>

#include "utf8/codec.h"
#include "utf8/tables.h"

namespace sobrel {

long long in_line, in_offset;
stop stopped;

namespace {

// The bytes of a character cut by the end of the last piece, at most 3.
unsigned char held[4];
int nheld;
bool begun;  // the first character of the text has been seen
void (*report)(char32_t cp);
bool (*own)(char32_t cp);
bool own_every;
unsigned char* base;  // the start of the bytes of this call of convert

// Leaves cp to the driver at o; false when there is no room for it.
bool leave(char32_t cp, const unsigned char* o) {
  if (nowned == owned_max) return false;
  owned[nowned++] = {static_cast<long>(o - base), cp};
  return true;
}

template <bool every>
long convert_piece(const unsigned char* p, long n, unsigned char* to, bool last);

}  // namespace

owned_char owned[owned_max];
long nowned;

void own_chars(bool (*has)(char32_t cp), bool every) {
  own = has;
  own_every = every && has != nullptr;
}

void start_text(void (*lacking)(char32_t cp)) {
  report = lacking;
  in_line = 1;
  in_offset = 0;
  stopped = stop::none;
  nheld = 0;
  begun = false;
}

long convert(const unsigned char* p, long n, unsigned char* to, bool last) {
  base = to;
  nowned = 0;
  // The loop that leaves every character to the driver is a form of its
  // own, so that the usual one stays as it is.
  return own_every ? convert_piece<true>(p, n, to, last) : convert_piece<false>(p, n, to, last);
}

namespace {

template <bool every>
long convert_piece(const unsigned char* p, long n, unsigned char* to, bool last) {
  unsigned char* o = to;
  if (stopped != stop::none) return 0;
  // A character cut by the last piece is completed from this one first.
  while (nheld > 0) {
    unsigned char c[4];
    std::memcpy(c, held, nheld);
    int take = n < 4 - nheld ? static_cast<int>(n) : 4 - nheld;
    std::memcpy(c + nheld, p, take);
    utf8_char u = decode_utf8(c, nheld + take);
    if (u.len == utf8_incomplete) {
      // Still short: the piece was smaller than the character.
      std::memcpy(held + nheld, p, take);
      nheld += take;
      if (!last) return 0;
      stopped = stop::cut;
      return 0;
    }
    if (u.len == utf8_invalid) {
      stopped = stop::invalid;
      return 0;
    }
    // The character is complete: convert it where it stands, then go on
    // after its bytes in this piece.
    unsigned char whole[4];
    std::memcpy(whole, c, u.len);
    int from_p = u.len - nheld;
    nheld = 0;
    long m = convert_piece<every>(whole, u.len, o, false);
    o += m;
    p += from_p;
    n -= from_p;
    if (stopped != stop::none) return o - to;
  }
  long i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {
      // One byte: an LF ends a line and stays, a CR is dropped.
      i++;
      in_offset++;
      begun = true;
      if (b == '\r') continue;
      if (b == '\n') in_line++;
      if constexpr (every)
        if (leave(b, o)) continue;
      *o++ = static_cast<unsigned char>(cp932_of(b));
      continue;
    }
    utf8_char u = decode_utf8(p + i, n - i);
    if (u.len == utf8_incomplete) {
      if (last) {
        stopped = stop::cut;
        break;
      }
      nheld = static_cast<int>(n - i);
      std::memcpy(held, p + i, nheld);
      break;
    }
    if (u.len == utf8_invalid) {
      stopped = stop::invalid;
      break;
    }
    bool first = !begun;
    begun = true;
    if (!(first && u.cp == 0xfeff)) {
      unsigned c = cp932_of(u.cp);
      if constexpr (every)
        if (leave(u.cp, o)) c = cp932_dropped;
      if (c == cp932_none && own != nullptr && own(u.cp) && leave(u.cp, o)) c = cp932_dropped;
      if (c == cp932_none) {
        report(u.cp);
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
    in_offset += u.len;
  }
  return o - to;
}

}  // namespace

}  // namespace sobrel
