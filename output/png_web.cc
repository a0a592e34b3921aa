// png_web.cc: PNG in the WebAssembly module, which has no libpng: the
// picture is written here, its pixels in deflate's stored blocks.
//
// A stored block is the pixels as they are, behind a header of five
// bytes, so the picture needs no compressor, and a row goes out as soon
// as it is drawn: each row is an IDAT chunk of its own, its filter byte
// (none) and its pixels in stored blocks of at most 65535 bytes. The
// file is larger than libpng's, the pixels, palette and size are the
// same; whoever wants it smaller inflates and deflates the IDAT stream
// again (the npm package does, in node).
#include <cstdint>
#include <cstring>

#include "output/out.h"
#include "output/png.h"

namespace sobrel {

const bool png_built = true;
const char* png_why = "";

namespace {

std::uint32_t crc_table[256];

void make_crc_table() {
  for (std::uint32_t n = 0; n < 256; n++) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    crc_table[n] = c;
  }
}

// The chunk being written: its CRC so far (over its type and data).
std::uint32_t crc;
// The zlib stream's Adler-32 so far, over the rows with their filter bytes.
std::uint32_t adler_a, adler_b;
long row_bytes;

// The bytes go to the output buffer, in pieces that fit it.
void emit(const unsigned char* data, long n) {
  constexpr long piece = 1L << 12;
  for (long at = 0; at < n;) {
    long k = n - at < piece ? n - at : piece;
    char* p = ready(0, piece);
    std::memcpy(p, data + at, k);
    ready(k, piece);
    at += k;
  }
}

void put32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Data of the chunk begun by chunk_start, counted into its CRC.
void chunk_data(const unsigned char* data, long n) {
  for (long i = 0; i < n; i++) crc = crc_table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  emit(data, n);
}

// Starts a chunk of n bytes of data of the type (four letters).
void chunk_start(const char* type, std::uint32_t n) {
  unsigned char head[4];
  put32(head, n);
  emit(head, 4);
  crc = 0xffffffffu;
  chunk_data(reinterpret_cast<const unsigned char*>(type), 4);
}

void chunk_end() {
  unsigned char tail[4];
  put32(tail, crc ^ 0xffffffffu);
  emit(tail, 4);
}

void chunk(const char* type, const unsigned char* data, std::uint32_t n) {
  chunk_start(type, n);
  chunk_data(data, n);
  chunk_end();
}

// Raw bytes of the zlib stream, counted into its Adler-32.
void raw(const unsigned char* data, long n) {
  for (long i = 0; i < n; i++) {
    adler_a = (adler_a + data[i]) % 65521u;
    adler_b = (adler_b + adler_a) % 65521u;
  }
  chunk_data(data, n);
}

// The header of a stored block of n bytes, the last one when last is set.
void stored(long n, bool last) {
  unsigned char h[5] = {static_cast<unsigned char>(last ? 1 : 0), static_cast<unsigned char>(n),
                        static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(~n),
                        static_cast<unsigned char>(~n >> 8)};
  chunk_data(h, 5);
}

constexpr long block_most = 65535;

}  // namespace

const char* png_start(unsigned width, unsigned height, int depth, const unsigned char* palette,
                      int n, bool clear) {
  if (crc_table[1] == 0) make_crc_table();
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  emit(signature, 8);
  // Colour type 3 (a palette), deflate, the adaptive filters, no interlace.
  unsigned char ihdr[13];
  put32(ihdr, width);
  put32(ihdr + 4, height);
  ihdr[8] = static_cast<unsigned char>(depth);
  ihdr[9] = 3;
  ihdr[10] = ihdr[11] = ihdr[12] = 0;
  chunk("IHDR", ihdr, 13);
  chunk("PLTE", palette, static_cast<std::uint32_t>(3 * n));
  if (clear) {
    static const unsigned char alpha = 0;
    chunk("tRNS", &alpha, 1);
  }
  row_bytes = depth == 1 ? (static_cast<long>(width) + 7) / 8 : static_cast<long>(width);
  adler_a = 1;
  adler_b = 0;
  // The zlib header: deflate with a window of 32 KiB, no dictionary, the
  // check bits making it a multiple of 31.
  static const unsigned char zlib_head[2] = {0x78, 0x01};
  chunk("IDAT", zlib_head, 2);
  return nullptr;
}

bool png_row(const unsigned char* row) {
  // The filter byte and the row, in blocks of at most block_most bytes.
  long all = row_bytes + 1;
  long blocks = (all + block_most - 1) / block_most;
  chunk_start("IDAT", static_cast<std::uint32_t>(all + 5 * blocks));
  static const unsigned char none = 0;
  long at = -1;  // the filter byte, then the row from 0
  while (at < row_bytes) {
    long n = row_bytes - at < block_most ? row_bytes - at : block_most;
    stored(n, false);
    if (at < 0) {
      raw(&none, 1);
      raw(row, n - 1);
    } else {
      raw(row + at, n);
    }
    at += n;
  }
  chunk_end();
  return true;
}

bool png_end() {
  // An empty last block ends the stream, then its Adler-32.
  unsigned char tail[9] = {1, 0, 0, 0xff, 0xff};
  put32(tail + 5, (adler_b << 16) | adler_a);
  chunk("IDAT", tail, 9);
  chunk("IEND", nullptr, 0);
  return true;
}

}  // namespace sobrel
