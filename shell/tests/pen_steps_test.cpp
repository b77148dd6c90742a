// The drawing steps units build their glyph rules from: where each draws,
// how far the pen moves and which pen state it leaves alone.
#include <gtest/gtest.h>

#include "shell/pen_steps.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

// Where the pen starts in these tests; the expected pixels and pen positions are written as
// offsets from here.
constexpr int x0 = 40;
constexpr int y0 = 50;

struct PenFixture : testing::ShellFixture {
  PenFixture() : testing::ShellFixture("") {
    state->pen.pen_x = x0;
    state->pen.pen_y = y0;
    // Adds z as the third problem letter, with its glyph, beside the x that the base fixture
    // supplies as the first. Tests may therefore use x and z as known letters and y or q as
    // unknown ones.
    state->problem.problem_variables[3] = "z";
    state->problem.problem_variable_glyphs[3] = 3;
  }
  GlyphPen& pen() { return state->pen; }
};

TEST(PenSteps, ProblemLettersAreTheOneCharacterLettersOneToThree) {
  PenFixture f;
  EXPECT_TRUE(is_problem_letter(f.state->problem, 'x'));
  EXPECT_TRUE(is_problem_letter(f.state->problem, 'z'));
  EXPECT_FALSE(is_problem_letter(f.state->problem, 'y'));
  EXPECT_TRUE(is_first_problem_letter(f.state->problem, 'x'));
  EXPECT_FALSE(is_first_problem_letter(f.state->problem, 'z'));
  f.state->problem.problem_variables[0] = "y";  // index 0 is unused
  // Two characters, so this entry must not make y a problem letter even though it begins with one.
  f.state->problem.problem_variables[2] = "yy";
  EXPECT_FALSE(is_problem_letter(f.state->problem, 'y'));
}

TEST(PenSteps, DigitAdvancesAndMarksAfterDigit) {
  PenFixture f;
  pen_digit(*f.state, '7', 12);
  EXPECT_EQ(testing::digit_at(f.fb(), x0, y0), 7);
  EXPECT_EQ(f.pen().pen_x, x0 + 12);
  EXPECT_TRUE(f.pen().after_digit);
}

TEST(PenSteps, LetterMovesThePenAlsoWhenItIsNoneOfTheProblems) {
  PenFixture f;
  f.pen().after_digit = true;
  pen_problem_letter(*f.state, 'x', 16);  // glyph 14: drawn at the pen row
  EXPECT_EQ(f.fb().pixel(x0, y0), 2);
  EXPECT_EQ(f.pen().pen_x, x0 + 16);
  // q is none of the problem's letters: nothing is drawn at x0 + 16, yet the pen still moves by
  // 13, giving 16 + 13 = 29 in all.
  pen_problem_letter(*f.state, 'q', 13);
  EXPECT_EQ(f.fb().pixel(x0 + 16, y0), 0);
  EXPECT_EQ(f.pen().pen_x, x0 + 29);
  EXPECT_TRUE(f.pen().after_digit);  // left for the unit to reset
}

TEST(PenSteps, SignsKeepTheirGapAndLeaveAfterDigitAndEqualsX) {
  struct Case {
    const char* name;
    char sign;
    // Measured down from the pen row. It has to hit the sign's ink, since the gap is checked on
    // this row: offset 4 blank, offset 5 coloured.
    int bar_dy;  // a row of the sign's bar
  };
  const Case cases[] = {{"minus", '-', 5}, {"plus", '+', 5}, {"division", '/', 5}, {"equals", '=', 3}};
  for (const Case& c : cases) {
    PenFixture f;
    f.pen().after_digit = true;
    // An arbitrary marker that no drawing here would produce. It must survive even for the equals
    // sign, because pen_sign leaves equals_x alone and pen_equals is the step that records it.
    f.pen().equals_x = 7;
    const int gap = gap_after_digit(f.pen(), 5);
    pen_sign(*f.state, c.sign, gap, 13, 3);
    EXPECT_EQ(gap, 5) << c.name;
    EXPECT_EQ(f.fb().pixel(x0 + 4, y0 + c.bar_dy), 0) << c.name;
    EXPECT_EQ(f.fb().pixel(x0 + 5, y0 + c.bar_dy), 3) << c.name;
    // The gap comes on top of the advance: 5 + 13 = 18.
    EXPECT_EQ(f.pen().pen_x, x0 + 18) << c.name;
    EXPECT_TRUE(f.pen().after_digit) << c.name;
    EXPECT_EQ(f.pen().equals_x, 7) << c.name;
  }
  PenFixture f;
  // A fresh pen has not just drawn a digit, so the same request for 5 yields no gap.
  EXPECT_EQ(gap_after_digit(f.pen(), 5), 0);
}

TEST(PenSteps, EqualsIsRememberedWhereItIsDrawn) {
  PenFixture f;
  pen_equals(*f.state, 5, 16, 1);
  EXPECT_EQ(f.fb().pixel(x0 + 5, y0 + 3), 1);
  // The remembered place is after the gap, 40 + 5 = 45, not where the pen stood before. The pen
  // itself ends at 40 + 5 + 16 = 61.
  EXPECT_EQ(f.pen().equals_x, x0 + 5);
  EXPECT_EQ(f.pen().pen_x, x0 + 21);
}

TEST(PenSteps, ParenthesesDrawInTheirColourAndAdvance) {
  PenFixture f;
  // Scans the whole 320 by 200 screen, so the checks below prove that ink of a colour appeared,
  // not where it lies.
  const auto count = [&f](int colour) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += f.fb().pixel(x, y) == colour ? 1 : 0;
    return n;
  };
  pen_open_paren(*f.state, 8, 3);
  EXPECT_EQ(f.pen().pen_x, x0 + 8);
  EXPECT_GT(count(3), 0);
  pen_close_paren(*f.state, 12);
  EXPECT_EQ(f.pen().pen_x, x0 + 20);
  // No colour was passed for the closing parenthesis, so this also pins its default of 1.
  EXPECT_GT(count(1), 0);
}

}  // namespace
}  // namespace shell
