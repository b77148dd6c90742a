/*
 * Computes where each glyph of a formula or a typed answer goes along its line, without drawing
 * anything. Each step is worked out from the pen position and whether a digit came before, and the
 * caller must feed the returned next_x and after_digit into the following step, since nothing is
 * remembered between calls. Laying out a whole text runs that chain from start to end, while typed
 * keys have their own sign spacing and share only the digit rule with formulas.
 */
#include "units/real_numbers/glyph_renderer.h"

namespace real_numbers {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
int digit_advance(char ch, bool wide_zero) { return (ch == '0' && wide_zero) ? 12 : 10; }
}  // namespace

GlyphStep place_formula_char(char ch, int pen_x, bool after_digit, bool wide_zero) {
  GlyphStep step{true, pen_x, pen_x, after_digit};
  auto advance = [&](int before, int after, bool digit_after) {
    step.glyph_x = pen_x + before;
    step.next_x = step.glyph_x + after;
    step.after_digit = digit_after;
  };
  if (is_digit(ch)) {
    advance(0, digit_advance(ch, wide_zero), true);
  } else if (ch == '+' || ch == '-') {
    advance(after_digit ? 3 : 0, 10, false);
  } else if (ch == '=') {
    advance(after_digit ? 5 : 0, 16, false);
  } else if (ch == '*') {
    // Intentionally keeps after_digit: a sign after the dot is spaced as
    // after the digit before it.
    advance(0, 12, after_digit);
  } else if (ch == '(') {
    // The parenthesis overlaps the space before it: with the pen at 10 it is drawn at 5 and the
    // pen goes to 17.
    advance(-5, 12, after_digit);
  } else if (ch == ')') {
    advance(0, 12, false);
  } else if (is_letter(ch)) {
    advance(0, 13, false);
  } else {
    step.drawn = false;  // a blank (or anything else) leaves the pen where it is
  }
  return step;
}

GlyphStep place_answer_key(char ch, int pen_x, bool after_digit, bool wide_zero) {
  // Starts with after_digit false because only a digit sets it for typed keys, and digits return
  // through the formula rule just below.
  GlyphStep step{true, pen_x, pen_x, false};
  if (is_digit(ch)) return place_formula_char(ch, pen_x, after_digit, wide_zero);
  switch (ch) {
    case '-':
      step.glyph_x = pen_x + (after_digit ? 5 : 0);
      step.next_x = step.glyph_x + 10;
      break;
    case '+':
      step.glyph_x = pen_x + (after_digit ? 5 : 0);
      step.next_x = step.glyph_x + 13;
      break;
    case '*':
      step.next_x = pen_x + 12;
      break;
    default:  // the problem's letter
      step.next_x = pen_x + 13;
      break;
  }
  return step;
}

GlyphLayout layout_formula(std::string_view text, int pen_x, bool wide_zero) {
  GlyphLayout layout;
  bool after_digit = false;
  for (const char ch : text) {
    const GlyphStep step = place_formula_char(ch, pen_x, after_digit, wide_zero);
    // A skipped character changes neither the pen nor the digit flag and gets no entry, so glyphs
    // can be shorter than the text.
    if (step.drawn) {
      layout.glyphs.push_back({ch, step.glyph_x});
      pen_x = step.next_x;
      after_digit = step.after_digit;
    }
  }
  layout.end_x = pen_x;
  return layout;
}

}  // namespace real_numbers
