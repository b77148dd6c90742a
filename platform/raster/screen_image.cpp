// Capturing screen rectangles into images and putting images back in the
// three put modes, clipped at the screen edge.
#include <algorithm>

#include "platform/raster/draw.h"

namespace platform {

Image capture_image(const Framebuffer& fb, int x1, int y1, int x2, int y2) {
  // Only what is on the screen can be captured: corners beyond the edge are
  // pulled onto it, which also bounds the image to the screen's size
  // whatever coordinates a caller computes.
  x1 = std::clamp(x1, 0, screen_width - 1);
  x2 = std::clamp(x2, 0, screen_width - 1);
  y1 = std::clamp(y1, 0, screen_height - 1);
  y2 = std::clamp(y2, 0, screen_height - 1);
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  Image image = Image::blank(std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width_pixels(); ++x) image.set_pixel(x, y, fb.pixel(left + x, top + y));
  }
  return image;
}

void put_image(Framebuffer& fb, const Image& image, int x, int y, PutMode mode) {
  const int first_row = std::max(0, -y);
  const int last_row = std::min(image.height(), screen_height - y);
  const int first_column = std::max(0, -x);
  const int last_column = std::min(image.width_pixels(), screen_width - x);
  for (int iy = first_row; iy < last_row; ++iy) {
    for (int ix = first_column; ix < last_column; ++ix) {
      const int source = image.pixel(ix, iy);
      int result = source;
      switch (mode) {
        case PutMode::inverted:
          result = 3 - source;
          break;
        case PutMode::copy:
          break;
        case PutMode::exclusive_or:
          result = fb.pixel(x + ix, y + iy) ^ source;
          break;
      }
      fb.set_pixel(x + ix, y + iy, result);
    }
  }
}

}  // namespace platform
