/*
 * Draws the axis and its ticks by turning values into pixel columns, and paints arrowheads from
 * corner data. The axis bar comes first, then the arrowheads, ticks and labels. Drawing and
 * repainting an arrowhead call each other, but for opposite fills, so the calls end after one
 * step.
 */
#include "shell/number_line.h"

#include <algorithm>

#include "platform/raster/draw.h"

namespace shell::number_line {

namespace {

// Works on a copy, so the shared axis constants keep their own fill.
Arrowhead filled(Arrowhead arrowhead, ArrowheadFill fill) {
  arrowhead.fill = fill;
  return arrowhead;
}

void outline_triangle(platform::Framebuffer& fb, const std::array<Point, 3>& corners, int colour) {
  for (std::size_t i = 0; i < 3; ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % 3];
    platform::draw_line(fb, a.x, a.y, b.x, b.y, colour);
  }
}

// Every pixel row of the triangle from its leftmost to its rightmost edge.
void paint_triangle_rows(platform::Framebuffer& fb, const std::array<Point, 3>& corners, int paint) {
  auto edge_x = [](int x1, int y1, int x2, int y2, int y) {
    // Divides by the edge's height, so level edges must be handled before it is called. For the
    // edge (25,53) to (21,57), row 55 gives 25 - 4 * 2 / 4 = 23.
    return x1 + (x2 - x1) * (y - y1) / static_cast<double>(y2 - y1);
  };
  const int top = std::min({corners[0].y, corners[1].y, corners[2].y});
  const int bottom = std::max({corners[0].y, corners[1].y, corners[2].y});
  for (int y = top; y <= bottom; ++y) {
    // Starting values that any crossing replaces; a row that meets no edge keeps left above right
    // and is not painted.
    double left = 1e9;
    double right = -1e9;
    for (std::size_t e = 0; e < 3; ++e) {
      const Point& a = corners[e];
      const Point& b = corners[(e + 1) % 3];
      // A level edge has no single crossing, so both its ends widen the row it lies on.
      if (a.y == b.y) {
        if (y == a.y) {
          left = std::min({left, double(a.x), double(b.x)});
          right = std::max({right, double(a.x), double(b.x)});
        }
        continue;
      }
      if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
      const double x = edge_x(a.x, a.y, b.x, b.y, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left <= right) platform::fill_box(fb, static_cast<int>(left), y, static_cast<int>(right), y, paint);
  }
}

}  // namespace

void draw_number_line(platform::Display& display, ArrowheadFill fill) {
  auto& fb = display.pixels();
  platform::fill_box(fb, axis_left_x, 57, axis_right_x, 58, 3);
  draw_arrowhead(fb, filled(left_axis_arrowhead, fill));
  draw_arrowhead(fb, filled(right_axis_arrowhead, fill));
  for (int value = -15; value <= 15; ++value) {
    const int x = value_x(value);
    // The remainder of a negative multiple is 0 as well, so -15, -10 and -5 get long ticks like
    // their positive twins.
    if (value % 5 == 0)
      platform::draw_line(fb, x, 52, x, 64, 2);
    else
      platform::draw_line(fb, x, 55, x, 61, 3);
  }
  display.print_at(6, 9, "-10");
  display.print_at(6, 21, "0");
  display.print_at(6, 30, "10");
}

void draw_arrowhead(platform::Framebuffer& fb, const Arrowhead& arrowhead) {
  if (arrowhead.fill == ArrowheadFill::by_rows) {
    // The rows reach the triangle's edges, so the outline must follow or the paint would cover it.
    paint_triangle_rows(fb, arrowhead.corners, arrowhead.paint);
    outline_triangle(fb, arrowhead.corners, arrowhead.outline);
  } else {
    // The outline must be closed first, as its colour is what stops the flood.
    outline_triangle(fb, arrowhead.corners, arrowhead.outline);
    repaint_arrowhead(fb, arrowhead);
  }
}

void repaint_arrowhead(platform::Framebuffer& fb, const Arrowhead& arrowhead) {
  if (arrowhead.fill == ArrowheadFill::by_rows) {
    draw_arrowhead(fb, arrowhead);
  } else {
    platform::flood_fill(fb, arrowhead.flood_start.x, arrowhead.flood_start.y, arrowhead.paint, arrowhead.outline);
  }
}

}  // namespace shell::number_line
