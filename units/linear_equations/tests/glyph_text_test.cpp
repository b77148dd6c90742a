// The glyph renderer with the Linear Equations characters: where each glyph
// lands and where the pen ends.
#include <gtest/gtest.h>

#include <map>

#include "shell/glyph_text.h"
#include "testing/shell_fixture.h"
#include "units/linear_equations/answer_rules.h"

namespace shell {
namespace {

using testing::digit_at;
using ShellFixture = testing::BasicShellFixture<linear_equations::AnswerRules>;

// Draws short formulas at known places and reads back the pixels and the pen, so that a change to
// a glyph's width or to the spacing between glyphs shows up as a shifted digit or a different end
// position. Spacing depends on the lesson and on the character before, which is why several texts
// are drawn under more than one lesson.
TEST(GlyphText, EquationOfLessonOneAtPenNinety) {
  ShellFixture f("", 1);
  constexpr int y = 45;
  draw_glyph_text_at(*f.state, "3x+5=", 90, y);
  auto& fb = f.fb();
  EXPECT_EQ(digit_at(fb, 90, y), 3);
  EXPECT_EQ(fb.pixel(100, y), 2);  // the letter's picture starts at 100
  EXPECT_EQ(fb.pixel(99, y), 0);
  EXPECT_EQ(fb.pixel(116, y + 5), 2);  // plus bar right after the letter
  EXPECT_EQ(fb.pixel(125, y + 6), 2);
  EXPECT_EQ(fb.pixel(120, y + 1), 2);  // its upright
  EXPECT_EQ(fb.pixel(126, y + 5), 0);
  EXPECT_EQ(digit_at(fb, 130, y), 5);
  EXPECT_EQ(fb.pixel(144, y + 3), 0);  // 5 extra after the digit
  EXPECT_EQ(fb.pixel(145, y + 3), 2);
  EXPECT_EQ(fb.pixel(154, y + 7), 2);
  // The pen's path from 90: the 3 takes 10, the letter 16 and the plus 14, which puts the 5 at
  // 130. Its 10 and the 5 extra lead to 145 for the equals sign, and 16 more to 161.
  EXPECT_EQ(f.state->pen.equals_x, 145);
  EXPECT_EQ(f.state->pen.pen_x, 161);
  EXPECT_EQ(f.state->pen.previous_char, 0);
}

struct PenCase {
  const char* name;
  int lesson;
  const char* text;
  int centre_x;  // 0: drawn from x = 0
  std::map<int, int> digits_at;  // x -> digit
  int pen_end;
};

TEST(GlyphText, AdvancesAndSpacing) {
  const std::vector<PenCase> cases = {
      {"a blank does not move the pen", 1, "3 4", 0, {{0, 3}, {10, 4}}, 20},
      {"zero is two pixels wider", 2, "05", 0, {{0, 0}, {12, 5}}, 22},
      {"minus after a digit, lesson 1", 1, "2-3", 0, {{0, 2}, {29, 3}}, 39},
      {"minus after a digit, other lessons", 2, "2-3", 0, {{0, 2}, {27, 3}}, 37},
      {"signs keep after_digit", 2, "2-+", 0, {{0, 2}}, 44},
      {"leading minus", 2, "-7", 0, {{12, 7}}, 22},
      {"division sign", 2, "6/2", 0, {{0, 6}, {27, 2}}, 37},
      {"parenthesis after the first letter, lesson 1", 1, "(x)", 0, {}, 31},
      {"parenthesis after the first letter, other lessons", 2, "(x)", 0, {}, 36},
      {"a letter that is not the problem's still advances", 2, "q1", 0, {{16, 1}}, 26},
      {"centred on x", 2, "12", 100, {{88, 1}, {98, 2}}, 108},
  };
  for (const auto& c : cases) {
    ShellFixture f("", c.lesson);
    // A centre other than 0 overrides the x passed below: "12" on centre 100 starts at 88, not 0,
    // and ends at 108.
    f.state->pen.glyph_centre_x = c.centre_x;
    draw_glyph_text_at(*f.state, c.text, 0, 60);
    for (const auto& [x, digit] : c.digits_at) EXPECT_EQ(digit_at(f.fb(), x, 60), digit) << c.name << " x=" << x;
    EXPECT_EQ(f.state->pen.pen_x, c.pen_end) << c.name;
    // The centre serves one drawing only; if it stayed set, the next formula would be centred as
    // well.
    EXPECT_EQ(f.state->pen.glyph_centre_x, 0) << c.name;
  }
}

TEST(GlyphText, LettersOfGlyphsOneToFiveSitOnePixelHigher) {
  ShellFixture f("", 2);
  // Letter and glyph number are matched by index, so both entries must be set at the same place.
  f.state->problem.problem_variables[2] = "c";
  f.state->problem.problem_variable_glyphs[2] = 2;
  draw_glyph_text_at(*f.state, "cx", 0, 60);
  EXPECT_EQ(f.fb().pixel(0, 59), 2);
  EXPECT_EQ(f.fb().pixel(16, 59), 0);
  EXPECT_EQ(f.fb().pixel(16, 60), 2);
}

}  // namespace
}  // namespace shell
