// The shell's number line: where the axis, the ticks and the labels go, and
// that either way of painting the arrowheads paints their insides.
#include <gtest/gtest.h>

#include "platform/raster/draw.h"
#include "platform/raster/text.h"
#include "shell/number_line.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

using number_line::ArrowheadFill;

TEST(NumberLine, AxisTicksLabelsAndArrowheadsForEitherFill) {
  for (ArrowheadFill fill : {ArrowheadFill::by_rows, ArrowheadFill::flooded}) {
    const char* name = fill == ArrowheadFill::by_rows ? "by rows" : "flooded";
    testing::ShellFixture f("");
    number_line::draw_number_line(f.platform->display(), fill);
    const auto& fb = f.fb();
    EXPECT_EQ(fb.pixel(number_line::axis_left_x + 3, 57), 3) << name;
    EXPECT_EQ(fb.pixel(number_line::axis_right_x - 3, 58), 3) << name;
    // Ticks at -15, 0 and 15 are long (colour 2), at 1 short (colour 3).
    for (int value : {-15, 0, 15}) {
      EXPECT_EQ(fb.pixel(number_line::value_x(value), 52), 2) << name << " " << value;
      EXPECT_EQ(fb.pixel(number_line::value_x(value), 64), 2) << name << " " << value;
    }
    EXPECT_EQ(fb.pixel(number_line::value_x(1), 55), 3) << name;
    EXPECT_EQ(fb.pixel(number_line::value_x(1), 52), 0) << name;
    EXPECT_EQ(number_line::value_x(-15), number_line::first_tick_x);
    EXPECT_EQ(number_line::value_x(15), number_line::last_tick_x);
    // Both arrowheads: outline 3 at the tips, inside 1.
    EXPECT_EQ(fb.pixel(number_line::axis_tip_left_x, 57), 3) << name;
    EXPECT_EQ(fb.pixel(number_line::axis_tip_right_x, 57), 3) << name;
    EXPECT_EQ(fb.pixel(24, 59), 1) << name;
    EXPECT_EQ(fb.pixel(296, 59), 1) << name;
    EXPECT_EQ(f.text_grid()[5].substr(8, 3), "-10") << name;
  }
}

TEST(NumberLine, AnArrowheadIsPaintedAsItsFillSays) {
  // A colour-3 tick through the middle of the arrowhead: painted row by
  // row the inside comes out whole over it; flooded from the left the
  // paint stops at it, and a repaint floods the same part again.
  using number_line::Arrowhead;
  using number_line::Point;
  const Arrowhead shape{{Point{100, 40}, Point{100, 56}, Point{116, 48}}, 3, 2, ArrowheadFill::by_rows, {102, 48}};
  struct Case {
    const char* name;
    ArrowheadFill fill;
    int tick;         // colour of the tick's pixel inside
    int right_of_it;  // colour right of the tick
  };
  for (const Case& c : {Case{"by rows", ArrowheadFill::by_rows, 2, 2}, Case{"flooded", ArrowheadFill::flooded, 3, 0}}) {
    testing::ShellFixture f("");
    auto& fb = f.platform->display().pixels();
    platform::draw_line(fb, 106, 30, 106, 66, 3);
    Arrowhead arrowhead = shape;
    arrowhead.fill = c.fill;
    number_line::draw_arrowhead(fb, arrowhead);
    EXPECT_EQ(fb.pixel(100, 40), 3) << c.name;
    EXPECT_EQ(fb.pixel(116, 48), 3) << c.name;
    EXPECT_EQ(fb.pixel(102, 48), 2) << c.name;
    EXPECT_EQ(fb.pixel(106, 48), c.tick) << c.name;
    EXPECT_EQ(fb.pixel(110, 48), c.right_of_it) << c.name;
    arrowhead.paint = 1;
    number_line::repaint_arrowhead(fb, arrowhead);
    EXPECT_EQ(fb.pixel(102, 48), 1) << c.name;
    EXPECT_EQ(fb.pixel(110, 48), c.right_of_it == 0 ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace shell
