// Full-screen memory images: the display memory of the 320 x 200
// four-colour mode (even scan lines from offset 0, odd ones from 8192, 80
// bytes a line, four pixels a byte, leftmost pixel in the two highest bits)
// and the file form that loads it: 0xFD, then segment, offset and length
// as little-endian words, then `length` bytes for display memory at
// `offset`. The file is outside input, so its words are checked against
// the data actually present before any byte is copied.
#include <cstddef>

#include "platform/raster/draw.h"

namespace platform {

namespace {

constexpr std::size_t memory_size = 16384;
constexpr std::size_t odd_lines_offset = 8192;
constexpr std::size_t bytes_per_line = 80;
constexpr std::size_t header_size = 7;
constexpr std::uint8_t image_marker = 0xFD;

std::size_t line_offset(int y) {
  return (y % 2 == 0 ? 0 : odd_lines_offset) + static_cast<std::size_t>(y / 2) * bytes_per_line;
}

std::size_t read_word(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::size_t>(data[at]) | (static_cast<std::size_t>(data[at + 1]) << 8);
}

}  // namespace

std::array<std::uint8_t, 16384> display_memory(const Framebuffer& fb) {
  std::array<std::uint8_t, memory_size> memory{};
  for (int y = 0; y < screen_height; ++y) {
    const std::size_t line = line_offset(y);
    for (int x = 0; x < screen_width; ++x) {
      const int shift = 6 - 2 * (x % 4);
      memory[line + static_cast<std::size_t>(x / 4)] |= static_cast<std::uint8_t>(fb.pixel(x, y) << shift);
    }
  }
  return memory;
}

bool load_memory_image(Framebuffer& fb, std::span<const std::uint8_t> data) {
  if (data.size() < header_size || data[0] != image_marker) return false;
  // The segment word (bytes 1 and 2) names the display memory and is not used.
  const std::size_t offset = read_word(data, 3);
  const std::size_t length = read_word(data, 5);
  if (offset + length > memory_size) return false;
  if (data.size() - header_size < length) return false;  // truncated file

  // Bytes the file does not cover keep what the screen shows now, as in
  // real display memory.
  std::array<std::uint8_t, memory_size> memory = display_memory(fb);
  for (std::size_t i = 0; i < length; ++i) memory[offset + i] = data[header_size + i];
  // The gaps after each half's 100 lines (8000..8191, 16192..16383) are not
  // shown; bytes loaded there are simply never read.
  for (int y = 0; y < screen_height; ++y) {
    const std::size_t line = line_offset(y);
    for (int x = 0; x < screen_width; ++x) {
      const int shift = 6 - 2 * (x % 4);
      fb.set_pixel(x, y, (memory[line + static_cast<std::size_t>(x / 4)] >> shift) & 3);
    }
  }
  return true;
}

}  // namespace platform
