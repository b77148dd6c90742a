// Fitting the screen to an output and the window to a display.
#include "platform/backends/sdl/viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/framebuffer.h"

namespace platform {

namespace {

// Halves round down, so an odd spare pixel goes to the right or bottom: 5 spare give 2 before and
// 3 after.
Viewport centred(int output_width, int output_height, int width, int height) {
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

Viewport smooth_fit(int output_width, int output_height) {
  // Compared in integers so that an exact 4:3 output is filled exactly.
  if (output_width * 3 > output_height * 4)
    return centred(output_width, output_height, output_height * 4 / 3, output_height);
  // Not wider than 4:3, so the width decides: 1280 x 1024 gives 1280 x 960.
  return centred(output_width, output_height, output_width, output_width * 3 / 4);
}

}  // namespace

Viewport fit_viewport(int output_width, int output_height, bool integer_scale) {
  if (output_width <= 0 || output_height <= 0) return {};
  if (!integer_scale) return smooth_fit(output_width, output_height);
  // Starts at the largest n the width allows, so only the height is left to test.
  for (int n = output_width / screen_width; n >= 1; --n) {
    // On 1920 x 1080, n = 6 and 5 need heights of 1400 and 1200; n = 4 gives m = 5 and 1280 x
    // 1000, which fits.
    const int m = static_cast<int>(std::lround(1.2 * n));
    if (screen_height * m <= output_height)
      return centred(output_width, output_height, screen_width * n, screen_height * m);
  }
  return smooth_fit(output_width, output_height);
}

std::vector<Viewport> uncovered_bars(int output_width, int output_height, const Viewport& inside) {
  const int left = std::clamp(inside.x, 0, std::max(output_width, 0));
  const int top = std::clamp(inside.y, 0, std::max(output_height, 0));
  // Bounded below by `left`, so a rectangle partly or wholly outside the output never gives a
  // negative width.
  const int right = std::clamp(inside.x + inside.width, left, std::max(output_width, 0));
  const int bottom = std::clamp(inside.y + inside.height, top, std::max(output_height, 0));
  std::vector<Viewport> bars;
  const auto add = [&bars](Viewport bar) {
    if (bar.width > 0 && bar.height > 0) bars.push_back(bar);
  };
  add({0, 0, output_width, top});
  add({0, bottom, output_width, output_height - bottom});
  // The side bars span only top to bottom; the full-width bars already hold the corners.
  add({0, top, left, bottom - top});
  add({right, top, output_width - right, bottom - top});
  return bars;
}

int fit_window_scale(int wanted_scale, int usable_width, int usable_height) {
  int scale = std::max(wanted_scale, 1);
  // Must precede the loop, which would shrink an unknown size to scale 1.
  if (usable_width <= 0 || usable_height <= 0) return scale;
  while (scale > 1 && (screen_width * scale > usable_width || screen_width * scale * 3 / 4 > usable_height)) --scale;
  return scale;
}

}  // namespace platform
