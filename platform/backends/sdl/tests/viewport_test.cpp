// Fitting the screen to an output: centred 4:3 with black bars, whole
// pixels in integer scaling when they fit; and a first window that fits the
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sdl/viewport.h"

namespace platform {

// Failures show a viewport as WIDTHxHEIGHT+X+Y.
void PrintTo(const Viewport& v, std::ostream* os) { *os << v.width << "x" << v.height << "+" << v.x << "+" << v.y; }

namespace {

struct ViewportCase {
  const char* name;
  int output_width;
  int output_height;
  Viewport smooth;
  Viewport integer;
};

const ViewportCase viewport_cases[] = {
    {"exact_4_3_window", 640, 480, {0, 0, 640, 480}, {0, 40, 640, 400}},
    {"full_hd_monitor", 1920, 1080, {240, 0, 1440, 1080}, {320, 40, 1280, 1000}},
    {"laptop_monitor", 1366, 768, {171, 0, 1024, 768}, {363, 184, 640, 400}},
    {"five_by_four_monitor", 1280, 1024, {0, 32, 1280, 960}, {0, 12, 1280, 1000}},
    {"small_4_3_monitor", 800, 600, {0, 0, 800, 600}, {80, 100, 640, 400}},
    // Smaller than one whole pixel per course pixel: integer falls back to smooth.
    {"below_one_pixel", 300, 200, {17, 0, 266, 200}, {17, 0, 266, 200}},
    {"empty_output", 0, 0, {}, {}},
};

void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

class FitViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(FitViewport, CentresTheScreenInBothScalingModes) {
  const ViewportCase& c = GetParam();
  EXPECT_EQ(fit_viewport(c.output_width, c.output_height, false), c.smooth);
  EXPECT_EQ(fit_viewport(c.output_width, c.output_height, true), c.integer);
}

TEST_P(FitViewport, StaysInsideTheOutput) {
  const ViewportCase& c = GetParam();
  for (const bool integer_scale : {false, true}) {
    const Viewport v = fit_viewport(c.output_width, c.output_height, integer_scale);
    EXPECT_GE(v.x, 0);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.x + v.width, c.output_width);
    EXPECT_LE(v.y + v.height, c.output_height);
    // Centred: the bars on either side differ by at most one pixel.
    EXPECT_LE(std::abs(c.output_width - v.width - 2 * v.x), 1);
    EXPECT_LE(std::abs(c.output_height - v.height - 2 * v.y), 1);
  }
}

// The bars and the screen together paint every output pixel exactly once:
// nothing left from the frame before, nothing drawn twice.
TEST_P(FitViewport, BarsAndScreenCoverTheOutputOnce) {
  const ViewportCase& c = GetParam();
  for (const bool integer_scale : {false, true}) {
    const Viewport screen = fit_viewport(c.output_width, c.output_height, integer_scale);
    std::vector<Viewport> painted = uncovered_bars(c.output_width, c.output_height, screen);
    EXPECT_LE(painted.size(), 4u);
    painted.push_back(screen);
    std::vector<int> times(static_cast<std::size_t>(c.output_width * c.output_height));
    for (const Viewport& part : painted)
      for (int y = part.y; y < part.y + part.height; ++y)
        for (int x = part.x; x < part.x + part.width; ++x) ++times[static_cast<std::size_t>(y * c.output_width + x)];
    EXPECT_EQ(std::ranges::count(times, 1), static_cast<long>(times.size())) << (integer_scale ? "integer" : "smooth");
  }
}

TEST(UncoveredBars, NoneWhenTheScreenFillsTheOutput) {
  EXPECT_TRUE(uncovered_bars(1280, 960, fit_viewport(1280, 960, false)).empty());
  EXPECT_TRUE(uncovered_bars(0, 0, {}).empty());
}

INSTANTIATE_TEST_SUITE_P(OutputSizes, FitViewport, ::testing::ValuesIn(viewport_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitWindowScale, ShrinksOnlyUntilTheWindowFitsTheDisplay) {
  EXPECT_EQ(fit_window_scale(4, 1920, 1050), 4);
  EXPECT_EQ(fit_window_scale(4, 1366, 740), 3);  // 1280 x 960 would hang off the bottom
  EXPECT_EQ(fit_window_scale(2, 1366, 740), 2);  // never larger than asked
  EXPECT_EQ(fit_window_scale(4, 300, 200), 1);   // never below 1
  EXPECT_EQ(fit_window_scale(4, 0, 0), 4);       // display size unknown
}

}  // namespace
}  // namespace platform
