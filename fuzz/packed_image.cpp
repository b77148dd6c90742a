// Fuzzes the stored image form (two header words, then packed rows): any
// words are either refused or give an image that reads, draws and captures
// back consistently wherever it is put on the screen.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/raster/draw.h"
#include "platform/raster/image.h"

namespace {

constexpr std::size_t placement_bytes = 5;  // x, y (16-bit each), mode

// The low byte comes first, and the cast restores the sign: bytes FF FF become -1, so inputs also
// place the image left of and above the screen.
std::int16_t int16_at(const std::uint8_t* data) {
  return static_cast<std::int16_t>(data[0] | (data[1] << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < placement_bytes) return 0;
  const int x = int16_at(data);
  const int y = int16_at(data + 2);
  // The remainder keeps the value cast within 0 to 2, so no input is lost to a mode byte out of
  // range.
  const auto mode = static_cast<platform::PutMode>(data[4] % 3);
  std::vector<std::uint16_t> words;
  // A last byte without a partner is dropped, since words are built from whole pairs.
  for (std::size_t at = placement_bytes; at + 1 < size; at += 2)
    words.push_back(static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)));

  const platform::Image image = platform::Image::from_words(words);
  // An empty image is how a refusal shows, and nothing further is asked of it.
  if (image.empty()) return 0;
  FUZZ_CHECK(image.words() == words);
  FUZZ_CHECK(image.width_pixels() >= 0 && image.height() >= 0);
  // Each axis is probed just outside and just inside both edges. With a height of 0, height - 1 is
  // -1, which must read as colour 0 like the rest of the outside.
  for (int iy : {-1, 0, image.height() - 1, image.height()})
    for (int ix : {-1, 0, image.width_pixels() - 1, image.width_pixels()}) {
      const int colour = image.pixel(ix, iy);
      FUZZ_CHECK(colour >= 0 && colour <= 3);
      if (ix < 0 || iy < 0 || ix >= image.width_pixels() || iy >= image.height()) FUZZ_CHECK(colour == 0);
    }

  platform::Framebuffer screen;
  for (int sy = 0; sy < platform::screen_height; ++sy)
    for (int sx = 0; sx < platform::screen_width; ++sx) screen.set_pixel(sx, sy, (sx + sy) % 4);
  // The old pixels are needed twice below: outside the image they must be unchanged, and the third
  // mode combines them with the image.
  const platform::Framebuffer before = screen;
  platform::put_image(screen, image, x, y, mode);
  for (int sy = 0; sy < platform::screen_height; ++sy)
    for (int sx = 0; sx < platform::screen_width; ++sx) {
      // Screen to image coordinates: with x = -3, screen column 0 shows image column 3.
      const int ix = sx - x;
      const int iy = sy - y;
      const int old = before.pixel(sx, sy);
      if (ix < 0 || iy < 0 || ix >= image.width_pixels() || iy >= image.height()) {
        FUZZ_CHECK(screen.pixel(sx, sy) == old);
        continue;
      }
      const int source = image.pixel(ix, iy);
      // A source of 1 is expected as 1 when copied, 2 when inverted, and 2 over an old 3 otherwise
      // (3 ^ 1).
      const int expected = mode == platform::PutMode::copy       ? source
                           : mode == platform::PutMode::inverted ? 3 - source
                                                                 : (old ^ source);
      FUZZ_CHECK(screen.pixel(sx, sy) == expected);
    }

  // What is on the screen captures back pixel for pixel.
  if (mode == platform::PutMode::copy && image.width_pixels() > 0 && image.height() > 0) {
    const platform::Image back =
        platform::capture_image(screen, x, y, x + image.width_pixels() - 1, y + image.height() - 1);
    FUZZ_CHECK(back.width_pixels() <= platform::screen_width && back.height() <= platform::screen_height);
    // The captured image starts at the first visible pixel, so an image put at x = -5 is compared
    // from screen column 0.
    const int left = std::clamp(x, 0, platform::screen_width - 1);
    const int top = std::clamp(y, 0, platform::screen_height - 1);
    for (int by = 0; by < back.height(); ++by)
      for (int bx = 0; bx < back.width_pixels(); ++bx)
        FUZZ_CHECK(back.pixel(bx, by) == screen.pixel(left + bx, top + by));
  }
  return 0;
}
