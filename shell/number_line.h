// The number line of the units that draw one in the upper panel: the axis
// from x 25 to 295 on rows 57 and 58 with an arrowhead at each end, a tick
// for every value from -15 to 15 (a long one every fifth) and the labels
// "-10", "0" and "10" on text row 6. The value v lies at x = 160 + 8v. A
// unit draws its own marks (dots, bars, rays) at these places, its
// arrowheads as data for draw_arrowhead; only how the axis's arrowheads'
// insides are painted differs between the units.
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

// How the inside of an arrowhead (a triangle within an outline of its own
// colour) is painted: row by row before the outline is drawn, so that an
// arrowhead drawn over ticks and bars of the paint's colour always comes
// out whole, or flooded from a point inside after the outline is drawn.
enum class ArrowheadFill { by_rows, flooded };

// One arrowhead as data: the axis's two ends, and the marks and rays a
// unit draws on the line, are made of these.
struct Arrowhead {
  std::array<Point, 3> corners;
  int outline = 3;  // colour of the outline
  int paint = 1;    // colour of the inside
  ArrowheadFill fill = ArrowheadFill::by_rows;
  Point flood_start;  // flooded: where inside the paint starts
};

// The axis's arrowheads, painted colour 1 (by rows, or flooded from these
// points inside).
inline constexpr Arrowhead left_axis_arrowhead{
    {{{25, 53}, {21, 57}, {25, 61}}}, 3, 1, ArrowheadFill::by_rows, {24, 59}};
inline constexpr Arrowhead right_axis_arrowhead{
    {{{295, 53}, {299, 57}, {295, 61}}}, 3, 1, ArrowheadFill::by_rows, {296, 59}};

// The axis with its arrowheads painted `fill`, the ticks and the labels.
void draw_number_line(platform::Display& display, ArrowheadFill fill);

// Draws `arrowhead`: outline and inside, in the order its fill asks for.
void draw_arrowhead(platform::Framebuffer& fb, const Arrowhead& arrowhead);
// Paints the inside of an arrowhead already drawn again in its paint (a
// flooded one from its flood_start, up to its outline's colour).
void repaint_arrowhead(platform::Framebuffer& fb, const Arrowhead& arrowhead);

}  // namespace shell::number_line
