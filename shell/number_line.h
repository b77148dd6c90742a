// The number line of the units that draw one in the upper panel: the axis
// from x 25 to 295 on rows 57 and 58 with an arrowhead at each end, a tick
// for every value from -15 to 15 (a long one every fifth) and the labels
// "-10", "0" and "10" on text row 6. The value v lies at x = 160 + 8v. A
// unit draws its own marks (dots, bars, rays) at these places; only how the
// arrowheads' insides are painted differs between the units.
#pragma once

#include <array>

#include "platform/raster/framebuffer.h"
#include "platform/raster/text.h"

namespace shell::number_line {

inline constexpr int zero_x = 160;
inline constexpr int pixels_per_unit = 8;
inline constexpr int axis_left_x = 25;
inline constexpr int axis_right_x = 295;
inline constexpr int first_tick_x = 40;  // value -15
inline constexpr int last_tick_x = 280;  // value 15
// The outermost pixels the axis's arrowheads reach.
inline constexpr int axis_tip_left_x = 21;
inline constexpr int axis_tip_right_x = 299;

// The pixel column of a value; a fractional value gives a fractional column.
constexpr double value_x(double value) { return zero_x + pixels_per_unit * value; }
constexpr int value_x(int value) { return zero_x + pixels_per_unit * value; }

struct Point {
  int x = 0;
  int y = 0;
};

// How the inside of the axis's arrowheads (colour 1 within a colour-3
// outline) is painted: row by row before the outline is drawn, or flooded
// from inside after it.
enum class ArrowheadFill { by_rows, flooded };

void draw_number_line(platform::Display& display, ArrowheadFill fill);

// A triangle outlined in `outline` whose inside is painted `paint` row by
// row before the outline is drawn, so that marks drawn over ticks and bars
// of the same colour always come out whole.
void draw_filled_triangle(platform::Framebuffer& fb, const std::array<Point, 3>& corners, int outline, int paint);
// The outline of a triangle in `colour`.
void outline_triangle(platform::Framebuffer& fb, const std::array<Point, 3>& corners, int colour);

}  // namespace shell::number_line
