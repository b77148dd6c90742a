// Points, lines, boxes, circles and arcs on the four-colour screen. All
// writes go through Framebuffer::set_pixel, which clips at the screen edge.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/raster/draw.h"

namespace platform {

namespace {

constexpr double full_turn = 2.0 * std::numbers::pi;

// Vertical radius of the course's circles: 5/6 of the horizontal one, the
// pixel aspect of 320 x 200 on a 4:3 monitor.
double vertical_radius(int radius) { return radius * 5.0 / 6.0; }

int round_to_int(double v) { return static_cast<int>(std::lround(v)); }

// The screen pixel of the ellipse at an angle (counter-clockwise, y up).
void ellipse_point(int cx, int cy, int radius, double angle, int& x, int& y) {
  x = cx + round_to_int(radius * std::cos(angle));
  y = cy - round_to_int(vertical_radius(radius) * std::sin(angle));
}

// Draws the ellipse outline from `start` over `sweep` radians as a chain of
// short lines between successive sampled points, so the outline has no gaps
// at any radius.
void draw_ellipse_sweep(Framebuffer& fb, int cx, int cy, int radius, int colour, double start, double sweep) {
  radius = std::abs(radius);
  if (radius == 0) {
    fb.set_pixel(cx, cy, colour);
    return;
  }
  // About four samples per pixel of arc length: fine enough that the chain
  // follows the curve, not its chords. Capped so that a huge radius costs a
  // bounded time; the chain stays closed then, its links just get longer.
  const double wanted_steps = std::ceil(sweep * radius * 4.0);
  const int steps = static_cast<int>(std::clamp(wanted_steps, 8.0, 20000.0));
  int previous_x = 0;
  int previous_y = 0;
  ellipse_point(cx, cy, radius, start, previous_x, previous_y);
  fb.set_pixel(previous_x, previous_y, colour);
  for (int i = 1; i <= steps; ++i) {
    int x = 0;
    int y = 0;
    ellipse_point(cx, cy, radius, start + sweep * i / steps, x, y);
    if (x != previous_x || y != previous_y) draw_line(fb, previous_x, previous_y, x, y, colour);
    previous_x = x;
    previous_y = y;
  }
}

}  // namespace

void draw_point(Framebuffer& fb, int x, int y, int colour) { fb.set_pixel(x, y, colour); }

void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour) {
  // A line wholly beside the screen draws nothing; skip the walk.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) >= screen_width || std::max(y1, y2) < 0 ||
      std::min(y1, y2) >= screen_height) {
    return;
  }
  // Bresenham with 64-bit error terms so far-off end points cannot overflow.
  long long x = x1;
  long long y = y1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  long long error = dx + dy;
  for (;;) {
    fb.set_pixel(static_cast<int>(x), static_cast<int>(y), colour);
    if (x == x2 && y == y2) break;
    const long long doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

void draw_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour) {
  draw_line(fb, x1, y1, x2, y1, colour);
  draw_line(fb, x1, y2, x2, y2, colour);
  draw_line(fb, x1, y1, x1, y2, colour);
  draw_line(fb, x2, y1, x2, y2, colour);
}

void fill_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(0, std::min(x1, x2));
  const int right = std::min(screen_width - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2));
  const int bottom = std::min(screen_height - 1, std::max(y1, y2));
  for (int y = top; y <= bottom; ++y) fb.fill_span(y, left, right, colour);
}

void draw_circle(Framebuffer& fb, int cx, int cy, int radius, int colour) {
  draw_ellipse_sweep(fb, cx, cy, radius, colour, 0.0, full_turn);
}

void draw_arc(Framebuffer& fb, int cx, int cy, int radius, int colour, double start_radians,
              double end_radians) {
  if (!std::isfinite(start_radians) || !std::isfinite(end_radians)) return;
  // An end below the start means the arc runs on through angle 0.
  double sweep = end_radians - start_radians;
  if (sweep < 0) sweep += full_turn;
  sweep = std::clamp(sweep, 0.0, full_turn);
  draw_ellipse_sweep(fb, cx, cy, radius, colour, start_radians, sweep);
}

}  // namespace platform
