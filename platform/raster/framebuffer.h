// The course's screen: 320 x 200 pixels of palette colours 0..3 (black,
// light cyan, light magenta, white), a plain buffer that every drawing
// primitive writes; the backends only present it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;

struct Rgb {
  std::uint8_t r, g, b;
};
// The palette of the 320 x 200 four-colour mode with colour on.
inline constexpr std::array<Rgb, 4> palette{{{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

class Framebuffer {
 public:
  Framebuffer() { clear(); }
  // Colour of a pixel; 0 outside the screen.
  int pixel(int x, int y) const {
    return in_bounds(x, y) ? pixels_[static_cast<std::size_t>(y * screen_width + x)] : 0;
  }
  // Sets a pixel; writes outside the screen are clipped (ignored).
  void set_pixel(int x, int y, int colour) {
    if (!in_bounds(x, y)) return;
    auto& p = pixels_[static_cast<std::size_t>(y * screen_width + x)];
    const auto c = static_cast<std::uint8_t>(colour & 3);
    if (p != c) {
      p = c;
      ++generation_;
    }
  }
  // Sets pixels x_left..x_right of row y, clipped to the screen.
  void fill_span(int y, int x_left, int x_right, int colour) {
    if (y < 0 || y >= screen_height) return;
    x_left = std::max(x_left, 0);
    x_right = std::min(x_right, screen_width - 1);
    if (x_left > x_right) return;
    const auto c = static_cast<std::uint8_t>(colour & 3);
    auto* first = pixels_.data() + static_cast<std::size_t>(y * screen_width + x_left);
    auto* last = first + (x_right - x_left + 1);
    if (std::find_if(first, last, [c](std::uint8_t p) { return p != c; }) == last) return;
    std::fill(first, last, c);
    ++generation_;
  }
  void clear() {
    pixels_.fill(0);
    ++generation_;
  }
  static bool in_bounds(int x, int y) { return x >= 0 && y >= 0 && x < screen_width && y < screen_height; }
  // Grows whenever a pixel changes, so a backend presents only changed screens.
  std::uint64_t generation() const { return generation_; }
  const std::array<std::uint8_t, screen_width * screen_height>& pixels() const { return pixels_; }

 private:
  std::array<std::uint8_t, screen_width * screen_height> pixels_{};
  std::uint64_t generation_ = 0;
};

}  // namespace platform
