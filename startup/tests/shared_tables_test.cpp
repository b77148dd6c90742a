// The catalogue of shared images: sizes, colours and the placement rules
// the renderer relies on.
#include <gtest/gtest.h>

#include <set>

#include "startup/image_tables.h"
#include "startup/shared_tables.h"

namespace startup {
namespace {

std::set<int> colours_of(const platform::Image& image) {
  std::set<int> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width_pixels(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

// Rightmost column holding ink, or -1 for a blank image.
int last_ink_column(const platform::Image& image) {
  int last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width_pixels(); ++x)
      if (image.pixel(x, y) != 0) last = std::max(last, x);
  return last;
}

// Lowest row holding ink.
int last_ink_row(const platform::Image& image) {
  int last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width_pixels(); ++x)
      if (image.pixel(x, y) != 0) last = y;
  return last;
}

TEST(SharedImages, CatalogueSizesAndColours) {
  course::SharedState state;
  build_shared_images(state);
  const course::SharedImages& im = state.images;
  struct Case {
    const char* name;
    const platform::Image& image;
    int width, height;
    std::set<int> colours;
  };
  const Case cases[] = {
      {"left arrow", im.left_arrow, 25, 14, {0, 1}},
      {"right arrow", im.right_arrow, 25, 14, {0, 1}},
      {"space bar", im.space_bar, 102, 18, {0, 1, 2, 3}},
      {"erase hint", im.erase_hint, 181, 15, {0, 2, 3}},
      {"to menu", im.to_menu, 64, 8, {0, 3}},
      {"another problem", im.another_problem, 120, 8, {0, 3}},
      {"course title", im.course_title, 145, 13, {0, 1, 3}},
      {"lesson title", im.lesson_title, 160, 8, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.image.width_pixels(), c.width) << c.name;
    EXPECT_EQ(c.image.height(), c.height) << c.name;
    EXPECT_EQ(colours_of(c.image), c.colours) << c.name;
  }
  // The title's band is white to its edges.
  EXPECT_EQ(im.course_title.pixel(0, 0), 3);
  EXPECT_EQ(im.course_title.pixel(144, 12), 3);
}

TEST(SharedImages, GlyphsFitTheRendererSpacing) {
  course::SharedState state;
  build_shared_images(state);
  const course::SharedImages& im = state.images;
  const std::string letters = "bcdfgjknpqstvxz";
  for (int k = 1; k <= 15; ++k) {
    const platform::Image& g = im.letter_glyphs[static_cast<std::size_t>(k)];
    const char letter = letters[static_cast<std::size_t>(k - 1)];
    const bool descender = std::string("gjpq").find(letter) != std::string::npos;
    EXPECT_EQ(g.width_pixels(), 16) << letter;
    EXPECT_EQ(g.height(), descender ? 16 : 11) << letter;
    EXPECT_EQ(colours_of(g), (std::set<int>{0, 1})) << letter;
    EXPECT_LE(last_ink_column(g), 13) << letter << " is set towards the left";
    // b c d f g are put one row higher than the rest: either way the
    // letter's base line meets the digits' (screen row y + 9).
    const int shift = k <= 5 ? -1 : 0;
    if (!descender) {
      EXPECT_EQ(last_ink_row(g) + shift, 9) << letter;
    }
  }
  for (int d = 0; d <= 9; ++d) {
    const platform::Image& g = im.digit_glyphs[static_cast<std::size_t>(d)];
    EXPECT_EQ(g.width_pixels(), 16) << d;
    EXPECT_EQ(g.height(), 10) << d;
    EXPECT_EQ(colours_of(g), (std::set<int>{0, 1})) << d;
    // Digits are combined by exclusive-or 10 pixels apart (12 after a 0):
    // ink past that would cancel against the next digit.
    EXPECT_LE(last_ink_column(g), d == 0 ? 10 : 8) << d;
    const platform::Image& s = im.small_digits[static_cast<std::size_t>(d)];
    EXPECT_EQ(s.width_pixels(), 4) << d;
    EXPECT_EQ(s.height(), 5) << d;
    EXPECT_EQ(last_ink_column(s), 2) << d;
  }
  // Every glyph differs from every other of its kind.
  for (int a = 0; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      EXPECT_NE(im.digit_glyphs[a], im.digit_glyphs[b]) << a << " " << b;
      EXPECT_NE(im.small_digits[a], im.small_digits[b]) << a << " " << b;
    }
}

TEST(SharedImages, ArrowsPointTheirWayWithATwoRowShaft) {
  course::SharedState state;
  build_shared_images(state);
  const platform::Image& right = state.images.right_arrow;
  const platform::Image& left = state.images.left_arrow;
  for (int x = 0; x < 25; ++x) {
    EXPECT_EQ(right.pixel(x, 6), 1);
    EXPECT_EQ(right.pixel(x, 7), 1);
  }
  EXPECT_EQ(right.pixel(0, 5), 0);  // shaft is only two rows thick at its tail
  EXPECT_EQ(right.pixel(0, 8), 0);
  EXPECT_EQ(right.pixel(24, 5), 0);  // the tip is at the right
  EXPECT_EQ(right.pixel(12, 0), 1);  // the head's wide end
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 25; ++x) EXPECT_EQ(left.pixel(x, y), right.pixel(24 - x, y));
}

TEST(SharedImages, CourseTitleNamesTheVolumesSemester) {
  course::SharedState first, second;
  build_shared_images(first, 1);
  build_shared_images(second, 2);
  EXPECT_NE(first.images.course_title, second.images.course_title);
  course::SharedState plain;
  build_shared_images(plain);
  EXPECT_EQ(plain.images.course_title, second.images.course_title);
}

}  // namespace
}  // namespace startup
