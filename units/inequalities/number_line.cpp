// The number line, the rays' shapes and their drawing.
#include "units/inequalities/number_line.h"

#include <cmath>

#include "platform/raster/draw.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

using shell::number_line::Arrowhead;
using shell::number_line::ArrowheadFill;

// An arrowhead of the axis as a segment reaching it repaints it: flooded
// in colour 2 from `start`.
constexpr Arrowhead repainted(Arrowhead axis_end, Point start) {
  // The arrowhead is a copy, so the shell's own axis arrowhead keeps its colours; the corners are
  // taken over unchanged.
  axis_end.paint = 2;
  axis_end.fill = ArrowheadFill::flooded;
  axis_end.flood_start = start;
  return axis_end;
}
constexpr Arrowhead segment_right_end = repainted(shell::number_line::right_axis_arrowhead, {297, 57});
constexpr Arrowhead segment_left_end = repainted(shell::number_line::left_axis_arrowhead, {23, 57});

}  // namespace

int pixel_column(double x) { return static_cast<int>(std::lround(x)); }

// The bar starts 2 pixels past the boundary, at the rim of the open circle. From column 160 a
// right ray's bar runs from 162 to 288 with its tip at 292; a left one runs from 158 to 29 with
// its tip at 25. On a left ray x1 is therefore greater than x2.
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
    ray.arrowhead.corners = {Point{e, t}, Point{e, t + 8}, Point{e + 4, t + 4}};
  } else {
    ray.arrowhead.corners = {Point{e, 53}, Point{e, 45}, Point{e - 4, 49}};
  }
  ray.arrowhead.flood_start = {e + 2 * d, greater ? 50 : 49};
  return ray;
}

// Both rays read the same ray_arrow, which opening_line_state sets for ray 1. Call
// set_arrow_for_ray_2 first, or a ray 2 running the other way gets its bar start and arrowhead
// from ray 1's direction.
RayShape ray_2_shape(const NumberLineState& line) {
  RayShape ray;
  const int bx = pixel_column(line.boundary_2_x);
  const int d = line.ray_arrow == Arrow::left ? -1 : 1;
  const int e = line.ray_2_end_x;
  ray.circle_centre = {bx, 65};
  ray.bar = {bx + 2 * d, 64, e, 65};
  if (line.ray_arrow == Arrow::right) {
    ray.arrowhead.corners = {Point{e, 60}, Point{e, 68}, Point{e + 4, 64}};
  } else {
    ray.arrowhead.corners = {Point{e, 68}, Point{e, 60}, Point{e - 4, 64}};
  }
  ray.arrowhead.flood_start = {e + 2 * d, 64};
  return ray;
}

void draw_number_line(platform::Display& display) {
  shell::number_line::draw_number_line(display, shell::number_line::ArrowheadFill::flooded);
}

void draw_ray(platform::Framebuffer& fb, const RayShape& ray) {
  // The circle stays open: every inequality of the unit is strict.
  platform::draw_circle(fb, ray.circle_centre.x, ray.circle_centre.y, 2, 1);
  platform::fill_box(fb, ray.bar.x1, ray.bar.y1, ray.bar.x2, ray.bar.y2, 1);
  shell::number_line::draw_arrowhead(fb, ray.arrowhead);
}

void draw_solution_segment(platform::Framebuffer& fb, int x1, int x2) {
  platform::fill_box(fb, x1, 57, x2, 58, 2);
  using shell::number_line::repaint_arrowhead;
  // Either argument may be the outer end, so callers need not order them. The match is exact: a
  // segment ending at 293 leaves the right arrowhead as it was.
  if (x1 == segment_right_end_x || x2 == segment_right_end_x) repaint_arrowhead(fb, segment_right_end);
  if (x1 == segment_left_end_x || x2 == segment_left_end_x) repaint_arrowhead(fb, segment_left_end);
}

}  // namespace inequalities
