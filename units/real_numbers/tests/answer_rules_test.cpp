// Where this unit's renderer and glyph entry put each glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/real_numbers/answer_rules.h"

namespace real_numbers {
namespace {

std::vector<int> xs(const GlyphLayout& layout) {
  std::vector<int> out;
  for (const GlyphPlacement& g : layout.glyphs) out.push_back(g.x);
  return out;
}

TEST(RealNumbersGlyphs, FormulaSpacing) {
  struct Case {
    const char* name;
    const char* text;
    bool wide_zero;
    std::vector<int> glyph_x;
    int end_x;
  };
  const Case cases[] = {
      // 0 advances 12 in lesson 3, 10 elsewhere; "=" moves 5 right after a digit.
      {"wide zero", "10=c", true, {100, 110, 127, 143}, 156},
      {"narrow zero", "10=c", false, {100, 110, 125, 141}, 154},
      // The dot keeps after_digit, so the minus after it still moves 3 right.
      {"raised dot", "2*-4", true, {100, 110, 125, 135}, 145},
      {"sign after letter", "c-5", true, {100, 113, 123}, 133},
      {"blank does not move the pen", "7 - 5", true, {100, 113, 123}, 133},
      {"constant and right side", "+5=7", true, {100, 110, 125, 141}, 151},
  };
  for (const Case& c : cases) {
    const GlyphLayout layout = layout_formula(c.text, 100, c.wide_zero);
    EXPECT_EQ(xs(layout), c.glyph_x) << c.name;
    EXPECT_EQ(layout.end_x, c.end_x) << c.name;
  }
}

TEST(RealNumbersGlyphs, TypedKeySpacing) {
  // Typing "-3*c+0": signs move 5 right after a digit; "+" advances 13.
  int x = 100;
  bool after_digit = false;
  std::vector<int> placed;
  for (char ch : std::string("-3*c+0")) {
    const GlyphStep step = place_answer_key(ch, x, after_digit, true);
    placed.push_back(step.glyph_x);
    x = step.next_x;
    after_digit = step.after_digit;
  }
  EXPECT_EQ(placed, (std::vector<int>{100, 110, 120, 132, 145, 158}));
  EXPECT_EQ(x, 170);
  // "-" right after a digit is placed 5 further right.
  EXPECT_EQ(place_answer_key('-', 100, true, true).glyph_x, 105);
}

}  // namespace
}  // namespace real_numbers
