// The correction steps units draw a wrong glyph answer over with: where the
// correct answer starts, with and without a prefix left of the field.
#include <gtest/gtest.h>

#include "shell/answer_entry.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

struct CorrectionFixture : testing::ShellFixture {
  CorrectionFixture() : testing::ShellFixture("") {
    state->answer.expected_answer = "12";
    state->answer.answer_left_x = 100;
    state->pen.pen_y = 50;
    state->pen.glyph_centre_x = 77;  // a correction is never centred
  }
};

TEST(GlyphCorrection, WithoutPrefixStartsAtTheField) {
  CorrectionFixture f;
  draw_prefixed_correction(*f.state, "");
  EXPECT_EQ(testing::digit_at(f.fb(), 100, 50), 1);
  EXPECT_EQ(testing::digit_at(f.fb(), 110, 50), 2);
  EXPECT_EQ(f.state->pen.glyph_centre_x, 0);
}

TEST(GlyphCorrection, PrefixStandsEightPixelsACharacterLeftOfTheField) {
  CorrectionFixture f;
  draw_prefixed_correction(*f.state, "-");  // the fixture's minus advances 12
  EXPECT_EQ(f.fb().pixel(92, 55), 2);
  EXPECT_EQ(f.fb().pixel(91, 55), 0);
  EXPECT_EQ(testing::digit_at(f.fb(), 104, 50), 1);
}

TEST(GlyphCorrection, TextOfTheUnitsChoiceFromItsX) {
  CorrectionFixture f;
  draw_correction_text(*f.state, "7", 60);
  EXPECT_EQ(testing::digit_at(f.fb(), 60, 50), 7);
  EXPECT_EQ(testing::digit_at(f.fb(), 100, 50), -1);
}

}  // namespace
}  // namespace shell
