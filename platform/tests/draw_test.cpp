// Pixel-exact checks of the drawing primitives: lines, boxes, circles and
// arcs on the 5/6 aspect, flood fill and turtle strings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/raster/draw.h"

namespace platform {
namespace {

// A screen rectangle as rows of colour digits, for readable comparisons.
std::string pixels_as_text(const Framebuffer& fb, int x1, int y1, int x2, int y2) {
  std::string text;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) text += static_cast<char>('0' + fb.pixel(x, y));
    text += '\n';
  }
  return text;
}

int count_colour(const Framebuffer& fb, int colour) {
  int count = 0;
  for (const auto p : fb.pixels()) count += p == colour ? 1 : 0;
  return count;
}

struct Extent {
  int left = screen_width, right = -1, top = screen_height, bottom = -1;
};
Extent extent_of(const Framebuffer& fb, int colour) {
  Extent e;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (fb.pixel(x, y) != colour) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(DrawLine, IncludesBothEndsInEitherDirection) {
  Framebuffer forward;
  draw_line(forward, 0, 0, 5, 2, 1);
  EXPECT_EQ(pixels_as_text(forward, 0, 0, 5, 2),
            "110000\n"
            "001100\n"
            "000011\n");
  Framebuffer backward;
  draw_line(backward, 5, 2, 0, 0, 1);
  EXPECT_EQ(count_colour(backward, 1), 6);
  EXPECT_EQ(backward.pixel(0, 0), 1);
  EXPECT_EQ(backward.pixel(5, 2), 1);

  Framebuffer single;
  draw_line(single, 7, 7, 7, 7, 2);
  EXPECT_EQ(count_colour(single, 2), 1);
}

TEST(DrawLine, ClipsAtTheScreenEdgeAndSurvivesFarEnds) {
  Framebuffer fb;
  draw_line(fb, -10, 5, 400, 5, 3);
  EXPECT_EQ(count_colour(fb, 3), screen_width);
  Framebuffer beside;
  draw_line(beside, -2000000000, -5, 2000000000, -5, 3);  // wholly above the screen
  EXPECT_EQ(count_colour(beside, 3), 0);
}

TEST(DrawBox, OutlineAndFillIncludeCornersInAnyCornerOrder) {
  Framebuffer outline;
  draw_box(outline, 4, 3, 1, 1, 2);
  EXPECT_EQ(pixels_as_text(outline, 0, 0, 5, 4),
            "000000\n"
            "022220\n"
            "020020\n"
            "022220\n"
            "000000\n");
  Framebuffer filled;
  fill_box(filled, 3, 2, 1, 0, 1);
  EXPECT_EQ(pixels_as_text(filled, 0, 0, 4, 3),
            "01110\n"
            "01110\n"
            "01110\n"
            "00000\n");
}

TEST(DrawBox, FillIsClippedToTheScreen) {
  Framebuffer fb;
  fill_box(fb, -5, -5, 2, 1, 3);
  EXPECT_EQ(count_colour(fb, 3), 3 * 2);
  fill_box(fb, 318, 198, 1000, 1000, 1);
  EXPECT_EQ(count_colour(fb, 1), 4);
}

TEST(DrawCircle, VerticalRadiusIsFiveSixthsOfTheHorizontal) {
  Framebuffer fb;
  draw_circle(fb, 100, 100, 12, 1);
  const Extent e = extent_of(fb, 1);
  EXPECT_EQ(e.left, 88);
  EXPECT_EQ(e.right, 112);
  EXPECT_EQ(e.top, 90);
  EXPECT_EQ(e.bottom, 110);
}

// Small circles are used as dots and then flood-filled, so every radius
// must give an outline that holds a fill in.
TEST(DrawCircle, OutlinesAreClosedAtEveryRadius) {
  for (const int radius : {1, 2, 3, 4, 5, 9, 10, 25, 60}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    Framebuffer fb;
    draw_circle(fb, 160, 100, radius, 2);
    flood_fill(fb, 160, 100, 2, 2);
    EXPECT_EQ(fb.pixel(0, 0), 0) << "fill leaked out of the circle";
    EXPECT_EQ(fb.pixel(160, 100), 2);
  }
}

TEST(DrawArc, ArcWithEndBelowStartRunsThroughAngleZero) {
  // The close-parenthesis arc: from 5.4 round through 0 to 0.8.
  Framebuffer fb;
  const int cx = 100;
  const int cy = 100;
  draw_arc(fb, cx, cy, 9, 1, 5.4, 0.8);
  const Extent e = extent_of(fb, 1);
  ASSERT_GE(e.right, e.left) << "nothing drawn";
  EXPECT_EQ(e.left, cx + 6) << "the arc strays towards the left of its centre";
  EXPECT_EQ(e.right, cx + 9);
  EXPECT_EQ(fb.pixel(cx + 9, cy), 1) << "angle 0 missing";
  // 0.8 rad is above the centre (screen y smaller), 5.4 below it.
  EXPECT_EQ(e.top, cy - 5);
  EXPECT_EQ(e.bottom, cy + 6);
}

TEST(DrawArc, CounterClockwiseArcStaysOnItsSide) {
  // The open-parenthesis arc from 2.5 to 3.8 lies left of its centre and
  // passes angle pi, not angle 0.
  Framebuffer fb;
  draw_arc(fb, 100, 100, 10, 1, 2.5, 3.8);
  const Extent e = extent_of(fb, 1);
  EXPECT_LT(e.right, 100);
  EXPECT_EQ(e.left, 90);
  EXPECT_EQ(fb.pixel(90, 100), 1);

  // Angles go counter-clockwise as seen: a quarter arc from 0 to pi/2 is
  // in the upper right.
  Framebuffer quarter;
  draw_arc(quarter, 100, 100, 12, 2, 0.0, std::acos(-1.0) / 2);
  const Extent q = extent_of(quarter, 2);
  EXPECT_EQ(q.left, 100);
  EXPECT_EQ(q.right, 112);
  EXPECT_EQ(q.top, 90);
  EXPECT_EQ(q.bottom, 100);
}

TEST(FloodFill, StopsAtItsBorderAndDoesNotLeakThroughADiagonalGap) {
  Framebuffer fb;
  draw_box(fb, 10, 10, 20, 20, 1);
  fb.set_pixel(10, 10, 0);  // the corner gap only touches the inside diagonally
  flood_fill(fb, 15, 15, 2, 1);
  EXPECT_EQ(count_colour(fb, 2), 9 * 9);
  EXPECT_EQ(fb.pixel(11, 11), 2);
  EXPECT_EQ(fb.pixel(10, 10), 0);
  EXPECT_EQ(fb.pixel(5, 5), 0);
}

TEST(FloodFill, PassesThroughPixelsOfThePaintColour) {
  // A paint-coloured wall inside the box is not a border: the fill covers
  // both halves (and must not loop on pixels that already have its colour).
  Framebuffer fb;
  draw_box(fb, 10, 10, 20, 20, 1);
  draw_line(fb, 15, 11, 15, 19, 2);
  fb.set_pixel(17, 17, 3);
  flood_fill(fb, 12, 12, 2, 1);
  EXPECT_EQ(count_colour(fb, 2), 9 * 9);
}

TEST(FloodFill, DoesNothingOnABorderPixelOrOffTheScreen) {
  Framebuffer fb;
  draw_box(fb, 10, 10, 20, 20, 1);
  const auto before = fb.pixels();
  flood_fill(fb, 10, 15, 2, 1);
  flood_fill(fb, -1, 15, 2, 1);
  flood_fill(fb, 320, 0, 2, 1);
  EXPECT_EQ(fb.pixels(), before);
}

TEST(FloodFill, FillsToTheScreenEdge) {
  Framebuffer fb;
  flood_fill(fb, 0, 0, 3, 1);
  EXPECT_EQ(count_colour(fb, 3), screen_width * screen_height);
}

TEST(DrawTurtle, MovesDrawsAndCarriesThePen) {
  Framebuffer fb;
  TurtlePen pen;
  draw_turtle(fb, pen, "BM2,1 R3 D2 C2 NL2 BE1");
  EXPECT_EQ(pixels_as_text(fb, 0, 0, 6, 3),
            "0000000\n"
            "0033330\n"
            "0000030\n"
            "0002220\n");
  EXPECT_EQ(pen.x, 6);  // N returned the pen to (5, 3); B moved it on without ink
  EXPECT_EQ(pen.y, 2);
  EXPECT_EQ(pen.colour, 2);

  draw_turtle(fb, pen, "M+2,-2 BM-1,+4 u");
  EXPECT_EQ(fb.pixel(7, 1), 2);
  EXPECT_EQ(fb.pixel(8, 0), 2);
  EXPECT_EQ(fb.pixel(8, 1), 0);  // B: moved to (7, 4) without drawing
  EXPECT_EQ(fb.pixel(8, 2), 0);
  EXPECT_EQ(fb.pixel(7, 4), 2);  // "u": lower case, default distance 1
  EXPECT_EQ(fb.pixel(7, 3), 2);
  EXPECT_EQ(pen.x, 7);
  EXPECT_EQ(pen.y, 3);
}

TEST(DrawTurtle, DiagonalsAndIgnoredCharacters) {
  Framebuffer fb;
  TurtlePen pen{10, 10, 1};
  draw_turtle(fb, pen, "E2;F2 G2 H2 ?? M");  // a diamond; junk is skipped
  EXPECT_EQ(pixels_as_text(fb, 10, 6, 14, 10),
            "00000\n"
            "00000\n"
            "00100\n"
            "01010\n"
            "10001\n");
  EXPECT_EQ(fb.pixel(12, 12), 1);
  EXPECT_EQ(pen.x, 10);
  EXPECT_EQ(pen.y, 10);
}

}  // namespace
}  // namespace platform
