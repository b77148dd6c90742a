// Screen dumps for the web build, which has no libpng: the same 320 x 200
// PNG with a four-entry palette (two bits a pixel), its picture data in
// uncompressed deflate blocks. Larger than libpng's files, the same pixels.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/errors.h"
#include "platform/raster/png_writer.h"
#include "platform/services/file_store.h"

namespace platform {

namespace {

// Complementing on entry and exit lets a caller pass an earlier result as `crc` to continue over
// more data.
std::uint32_t crc32_of(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Works from the lowest bit up, with the polynomial in its bit-reversed form, to match the
      // right shifts in the loop below.
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// `type` is four letters and a terminating zero, which is not written. The length counts the body
// alone, while the checksum covers type and body.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& body) {
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  // An index, not a pointer, since the inserts may move the vector's memory.
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put_u32(out, crc32_of(out.data() + type_at, body.size() + 4));
}

// The zlib stream of `raw` in stored blocks of at most 65535 bytes.
std::vector<std::uint8_t> stored_zlib(const std::vector<std::uint8_t>& raw) {
  // zlib's two header bytes, read as one big-endian number, must divide by 31: 0x7801 is 30721, or
  // 31 x 991.
  std::vector<std::uint8_t> out{0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still yields the final block a stream needs.
  do {
    const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + size == raw.size();
    // The lowest bit marks the last block and the zero bits above it mean stored, so the data
    // stays on byte boundaries.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(size & 0xFF));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    // The length is repeated with its bits inverted, low byte first: 16200 (0x3F48) is written 48
    // 3F B7 C0.
    out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes. Both sums stay below 65521, so they fit 16 bits each when
  // joined, and unlike the block lengths the result goes out high byte first.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put_u32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Framebuffer& fb) {
  constexpr int row_bytes = screen_width / 4;
  std::vector<std::uint8_t> raw;
  // One filter byte and 80 pixel bytes a row, 81 x 200 = 16200 in all, which fits a single stored
  // block.
  raw.reserve(static_cast<std::size_t>((row_bytes + 1) * screen_height));
  const auto& pixels = fb.pixels();
  for (int y = 0; y < screen_height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < screen_width; x += 4) {
      std::uint8_t byte = 0;
      for (int i = 0; i < 4; ++i)
        byte = static_cast<std::uint8_t>(byte << 2 | (pixels[static_cast<std::size_t>(y * screen_width + x + i)] & 3));
      raw.push_back(byte);
    }
  }
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, screen_width);
  put_u32(header, screen_height);
  header.insert(header.end(), {2, 3, 0, 0, 0});  // 2 bits, palette, deflate, no filter method, no interlace
  put_chunk(out, "IHDR", header);
  std::vector<std::uint8_t> colours;
  // Pixel values index these entries, so they must keep the order of `palette`.
  for (const Rgb& colour : palette) colours.insert(colours.end(), {colour.r, colour.g, colour.b});
  put_chunk(out, "PLTE", colours);
  put_chunk(out, "IDAT", stored_zlib(raw));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace platform
