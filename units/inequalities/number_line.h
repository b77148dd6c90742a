// What lessons 1 to 3 draw on the shell's number line in the upper panel:
// the solution rays above (ray 1) and below (ray 2) the axis with their
// open circles and arrowheads, and the solution segment over the axis. The
// shapes are computed apart from the drawing so that a test can check that
// every mark stays on the drawn axis.
#pragma once

#include <array>

#include "platform/raster/framebuffer.h"
#include "platform/raster/text.h"
#include "shell/number_line.h"

namespace inequalities {

using shell::number_line::axis_left_x;
using shell::number_line::axis_right_x;
using shell::number_line::axis_tip_left_x;
using shell::number_line::axis_tip_right_x;
using shell::number_line::first_tick_x;
using shell::number_line::last_tick_x;
using shell::number_line::Point;
inline constexpr int ray_right_end_x = 288;
inline constexpr int ray_left_end_x = 29;
inline constexpr int segment_right_end_x = 294;
inline constexpr int segment_left_end_x = 26;
// The pixel column of a value; a fractional value gives a fractional column.
constexpr double value_x(double value) { return shell::number_line::value_x(value); }

enum class Arrow { left, right };

// The number-line state the lesson screens set before the rays are drawn.
struct NumberLineState {
  double boundary_1_x = 160;
  double boundary_2_x = 160;
  int ray_1_end_x = ray_right_end_x;
  int ray_2_end_x = ray_right_end_x;
  Arrow ray_arrow = Arrow::right;  // the arrowhead the next ray gets
};

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One ray as drawn: the open circle (radius 2) at the boundary, the bar
// and the arrowhead (outlined, then flooded in colour 2).
struct RayShape {
  Point circle_centre;
  Rect bar;
  shell::number_line::Arrowhead arrowhead{{}, 3, 2, shell::number_line::ArrowheadFill::flooded, {}};
};

// Ray 1, above the axis: its bar sits one row lower for a posed ">"; a
// right-pointing arrowhead is lifted a row when the coefficient N2 is
// negative at the time of drawing.
RayShape ray_1_shape(const NumberLineState& line, int posed_sign_1, bool coefficient_negative);
// Ray 2, below the axis.
RayShape ray_2_shape(const NumberLineState& line);

// The shell's number line with this unit's arrowheads (flooded).
void draw_number_line(platform::Display& display);
void draw_ray(platform::Framebuffer& fb, const RayShape& ray);
// The solution segment from x1 to x2 over the axis in colour 2; an end at
// 294 or 26 also repaints that arrowhead of the axis in colour 2.
void draw_solution_segment(platform::Framebuffer& fb, int x1, int x2);

// The pixel column drawn for a fractional column (to the nearest pixel).
int pixel_column(double x);

}  // namespace inequalities
