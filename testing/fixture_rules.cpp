/*
 * Draws formulas one character at a time at the pen in the shell state, each drawn character
 * moving it right for the next, and filters the keys that glyph and text answers take.
 */
#include "testing/fixture_rules.h"

#include "shell/glyph_text.h"

namespace shell::testing {

void FixtureRules::draw_formula_char(ShellState& state, char ch) {
  GlyphPen& pen = state.pen;
  platform::Framebuffer& fb = state.platform.display().pixels();
  if (ch >= '0' && ch <= '9') {
    draw_digit_glyph(fb, state.shared.images, ch - '0', pen.pen_x, pen.pen_y);
    pen.pen_x += 10;
    pen.after_digit = true;
  } else if (ch >= 'a' && ch <= 'z') {
    draw_letter_glyph(fb, state.shared.images, state.problem, ch, pen.pen_x, pen.pen_y);
    pen.pen_x += 16;
    pen.after_digit = false;
  } else if (ch == '+' || ch == '-' || ch == '=') {
    if (ch == '+') draw_plus(fb, pen.pen_x, pen.pen_y, pen.ink);
    if (ch == '-') draw_minus(fb, pen.pen_x, pen.pen_y, pen.ink);
    if (ch == '=') {
      draw_equals(fb, pen.pen_x, pen.pen_y, pen.ink);
      // Keeps the left edge of the sign, so it must be stored before the pen advances.
      pen.equals_x = pen.pen_x;
    }
    // Operators leave after_digit alone: after "3+" it is still true.
    pen.pen_x += 12;
  }
}

bool FixtureRules::accepts_glyph_key(const ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  const std::string& letter = state.problem.problem_variables[1];
  return (ch >= '0' && ch <= '9') || ch == '-' || (letter.size() == 1 && letter[0] == ch);
}

char FixtureRules::accept_text_key(const ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return 0;
  const char ch = key[0];
  if (ch >= '0' && ch <= '9') return ch;
  // A minus counts only as the first character: "-5" passes, while in "5-" the minus is refused
  // with 0.
  return ch == '-' && state.answer.typed_answer.empty() ? ch : 0;
}

}  // namespace shell::testing
