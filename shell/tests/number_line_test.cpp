// The shell's number line: where the axis, the ticks and the labels go, and
// that either way of painting the arrowheads paints their insides.
#include <gtest/gtest.h>

#include "platform/raster/text.h"
#include "shell/number_line.h"
#include "shell/tests/shell_fixture.h"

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

}  // namespace
}  // namespace shell
