// The packed image form: two header words (width in bits, height) and then
// the rows as one byte stream, four pixels to a byte, leftmost pixel in the
// two highest bits. Stream byte 2k is the low byte of data word k and byte
// 2k + 1 its high byte, so a row of odd byte count simply continues in the
// same word; rows are packed back to back.
#include "platform/raster/image.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t header_words = 2;
// The width word holds 2 bits a pixel in 16 bits.
constexpr int max_width_pixels = 0xFFFF / 2;
constexpr int max_height = 0xFFFF;

std::size_t data_words_for(int width_pixels, int height) {
  const std::size_t bytes_per_row = static_cast<std::size_t>((2 * width_pixels + 7) / 8);
  const std::size_t total_bytes = bytes_per_row * static_cast<std::size_t>(height);
  return (total_bytes + 1) / 2;
}

}  // namespace

Image Image::blank(int width_pixels, int height) {
  width_pixels = std::clamp(width_pixels, 0, max_width_pixels);
  height = std::clamp(height, 0, max_height);
  Image image;
  image.words_.assign(header_words + data_words_for(width_pixels, height), 0);
  image.words_[0] = static_cast<std::uint16_t>(2 * width_pixels);
  image.words_[1] = static_cast<std::uint16_t>(height);
  return image;
}

Image Image::from_words(std::vector<std::uint16_t> words) {
  if (words.size() < header_words) return {};
  const int width_pixels = words[0] / 2;
  const int height = words[1];
  // Too few words for the rows the header announces: not an image. Extra
  // words after the rows are tolerated (stored tables may be padded).
  if (words.size() < header_words + data_words_for(width_pixels, height)) return {};
  Image image;
  image.words_ = std::move(words);
  return image;
}

std::uint8_t Image::byte_at(std::size_t index) const {
  const std::size_t word = header_words + index / 2;
  if (word >= words_.size()) return 0;
  const std::uint16_t value = words_[word];
  return static_cast<std::uint8_t>(index % 2 == 0 ? value & 0xFF : value >> 8);
}

void Image::set_byte_at(std::size_t index, std::uint8_t value) {
  const std::size_t word = header_words + index / 2;
  if (word >= words_.size()) return;
  std::uint16_t& w = words_[word];
  if (index % 2 == 0) {
    w = static_cast<std::uint16_t>((w & 0xFF00) | value);
  } else {
    w = static_cast<std::uint16_t>((w & 0x00FF) | (value << 8));
  }
}

int Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_pixels() || y >= height()) return 0;
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes_per_row()) + static_cast<std::size_t>(x / 4);
  const int shift = 6 - 2 * (x % 4);
  return (byte_at(index) >> shift) & 3;
}

void Image::set_pixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= width_pixels() || y >= height()) return;
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes_per_row()) + static_cast<std::size_t>(x / 4);
  const int shift = 6 - 2 * (x % 4);
  const int cleared = byte_at(index) & ~(3 << shift);
  set_byte_at(index, static_cast<std::uint8_t>(cleared | ((colour & 3) << shift)));
}

}  // namespace platform
