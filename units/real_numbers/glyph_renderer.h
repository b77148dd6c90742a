// This unit's glyph spacing (lesson 3): formulas of digits, the problem's
// letter, "+", "-", "=", parentheses and "*", which is drawn as a raised
// dot. In lesson 3 the digit 0 is two pixels wider than the other digits.
// Where each glyph goes is computed apart from the drawing so the spacing
// can be checked without a screen; the drawing is done by the unit's rules
// (real_numbers_rules.h) through the shell's renderer.
#pragma once

#include <string_view>
#include <vector>

namespace real_numbers {

// One character of a formula: where its glyph goes (`drawn` false for a
// blank or a character the renderer skips) and where the pen goes next.
struct GlyphStep {
  bool drawn = false;
  int glyph_x = 0;
  int next_x = 0;
  bool after_digit = false;
};
GlyphStep place_formula_char(char ch, int pen_x, bool after_digit, bool wide_zero);

// The same spacing for a key typed in a glyph answer, which differs for the
// signs: "-" and "+" move 5 right after a digit, and "+" advances 13.
GlyphStep place_answer_key(char ch, int pen_x, bool after_digit, bool wide_zero);

struct GlyphPlacement {
  char ch;
  int x;
};
struct GlyphLayout {
  std::vector<GlyphPlacement> glyphs;  // the characters drawn, in order
  int end_x = 0;                       // the pen just right of the formula
};
// The whole formula `text` placed from `pen_x`.
GlyphLayout layout_formula(std::string_view text, int pen_x, bool wide_zero);

}  // namespace real_numbers
