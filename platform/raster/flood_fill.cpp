// Flood fill up to a border colour. The region is every pixel 4-connected
// to the start that is not the border colour, whatever colour it has now
// (so pixels already in the paint colour are passed through, as the
// classic fill does). Iterative with an explicit stack and a visited map,
// so neither deep regions nor paint-coloured pixels can loop or overflow.
#include <utility>
#include <vector>

#include "platform/raster/draw.h"

namespace platform {

void flood_fill(Framebuffer& fb, int x, int y, int paint, int border) {
  border &= 3;
  if (!Framebuffer::in_bounds(x, y) || fb.pixel(x, y) == border) return;
  std::vector<bool> visited(static_cast<std::size_t>(screen_width * screen_height), false);
  std::vector<std::pair<int, int>> pending;
  auto push = [&](int px, int py) {
    if (!Framebuffer::in_bounds(px, py)) return;
    const auto index = static_cast<std::size_t>(py * screen_width + px);
    if (visited[index] || fb.pixel(px, py) == border) return;
    visited[index] = true;
    pending.emplace_back(px, py);
  };
  push(x, y);
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    fb.set_pixel(px, py, paint);
    push(px + 1, py);
    push(px - 1, py);
    push(px, py + 1);
    push(px, py - 1);
  }
}

}  // namespace platform
