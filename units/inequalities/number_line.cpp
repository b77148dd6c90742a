// The number line, the rays' shapes and their drawing.
#include "units/inequalities/number_line.h"

#include <cmath>

#include "platform/raster/draw.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

void outline_triangle(platform::Framebuffer& fb, const std::array<Point, 3>& corners, int colour) {
  for (std::size_t i = 0; i < 3; ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % 3];
    platform::draw_line(fb, a.x, a.y, b.x, b.y, colour);
  }
}

}  // namespace

int pixel_column(double x) { return static_cast<int>(std::lround(x)); }

RayShape ray_1_shape(const NumberLineState& line, int posed_sign_1, bool coefficient_negative) {
  RayShape ray;
  const int bx = pixel_column(line.boundary_1_x);
  const int d = line.ray_arrow == Arrow::right ? 1 : -1;
  const int e = line.ray_1_end_x;
  const bool greater = posed_sign_1 == sign_greater;
  ray.circle_centre = {bx, 50};
  ray.bar = greater ? Rect{bx + 2 * d, 50, e, 51} : Rect{bx + 2 * d, 49, e, 50};
  if (line.ray_arrow == Arrow::right) {
    const int t = coefficient_negative ? 46 : 47;
    ray.arrowhead = {Point{e, t}, Point{e, t + 8}, Point{e + 4, t + 4}};
  } else {
    ray.arrowhead = {Point{e, 53}, Point{e, 45}, Point{e - 4, 49}};
  }
  ray.fill_start = {e + 2 * d, greater ? 50 : 49};
  return ray;
}

RayShape ray_2_shape(const NumberLineState& line) {
  RayShape ray;
  const int bx = pixel_column(line.boundary_2_x);
  const int d = line.ray_arrow == Arrow::left ? -1 : 1;
  const int e = line.ray_2_end_x;
  ray.circle_centre = {bx, 65};
  ray.bar = {bx + 2 * d, 64, e, 65};
  if (line.ray_arrow == Arrow::right) {
    ray.arrowhead = {Point{e, 60}, Point{e, 68}, Point{e + 4, 64}};
  } else {
    ray.arrowhead = {Point{e, 68}, Point{e, 60}, Point{e - 4, 64}};
  }
  ray.fill_start = {e + 2 * d, 64};
  return ray;
}

void draw_number_line(platform::Display& display) {
  auto& fb = display.pixels();
  platform::fill_box(fb, axis_left_x, 57, axis_right_x, 58, 3);
  outline_triangle(fb, {Point{25, 53}, Point{21, 57}, Point{25, 61}}, 3);
  platform::flood_fill(fb, 24, 59, 1, 3);
  outline_triangle(fb, {Point{295, 53}, Point{299, 57}, Point{295, 61}}, 3);
  platform::flood_fill(fb, 296, 59, 1, 3);
  for (int k = 5; k <= 35; ++k) {
    const int x = 8 * k;
    if (k % 5 == 0)
      platform::draw_line(fb, x, 52, x, 64, 2);
    else
      platform::draw_line(fb, x, 55, x, 61, 3);
  }
  display.print_at(6, 9, "-10");
  display.print_at(6, 21, "0");
  display.print_at(6, 30, "10");
}

void draw_ray(platform::Framebuffer& fb, const RayShape& ray) {
  // The circle stays open: every inequality of the unit is strict.
  platform::draw_circle(fb, ray.circle_centre.x, ray.circle_centre.y, 2, 1);
  platform::fill_box(fb, ray.bar.x1, ray.bar.y1, ray.bar.x2, ray.bar.y2, 1);
  outline_triangle(fb, ray.arrowhead, 3);
  platform::flood_fill(fb, ray.fill_start.x, ray.fill_start.y, 2, 3);
}

void draw_solution_segment(platform::Framebuffer& fb, int x1, int x2) {
  platform::fill_box(fb, x1, 57, x2, 58, 2);
  if (x1 == segment_right_end_x || x2 == segment_right_end_x) platform::flood_fill(fb, 297, 57, 2, 3);
  if (x1 == segment_left_end_x || x2 == segment_left_end_x) platform::flood_fill(fb, 23, 57, 2, 3);
}

}  // namespace inequalities
