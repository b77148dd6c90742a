// An image of the course in its stored form: a 16-bit word with the width in
// bits (two per pixel), a 16-bit word with the height, then the pixel rows,
// each (2*width + 7) / 8 bytes, four pixels to a byte with the leftmost pixel
// in the two highest bits, bytes grouped in pairs as little-endian words.
// Captured screen rectangles and the start-up program's tables share it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class PutMode {
  inverted,      // screen pixel := 3 - image pixel
  copy,          // screen pixel := image pixel
  exclusive_or,  // screen pixel := screen XOR image pixel
};

class Image {
 public:
  Image() = default;
  // A blank (all colour 0) image of the given size in pixels.
  static Image blank(int width_pixels, int height);
  // Adopts words in the stored form; returns an empty image when malformed.
  static Image from_words(std::vector<std::uint16_t> words);

  bool empty() const { return words_.size() < 2; }
  int width_pixels() const { return empty() ? 0 : words_[0] / 2; }
  int height() const { return empty() ? 0 : words_[1]; }
  int bytes_per_row() const { return (2 * width_pixels() + 7) / 8; }

  // Colour 0..3 of a pixel; 0 outside the image.
  int pixel(int x, int y) const;
  // Sets a pixel (ignored outside the image).
  void set_pixel(int x, int y, int colour);

  const std::vector<std::uint16_t>& words() const { return words_; }
  bool operator==(const Image&) const = default;

 private:
  std::uint8_t byte_at(std::size_t index) const;
  void set_byte_at(std::size_t index, std::uint8_t value);
  std::vector<std::uint16_t> words_;
};

}  // namespace platform
