/*
 * Draws the unit's formulas and typed answers one character at a time, moving the shell's pen
 * along. A letter switches pen.superscript on, and digits after it come out small and raised until
 * the mode is switched off. Formula text and typed keys end the mode at different points: a
 * formula keeps it until a full stop or an opening parenthesis, while a typed digit ends it at
 * once. A wrong answer's correction gets a prefix chosen from the lesson and the expected answer.
 */
#include "units/factoring_monomials/answer_rules.h"

#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/pen_steps.h"

namespace factoring_monomials {

namespace {

using shell::is_digit;

constexpr int letter_advance = 12;
constexpr int small_digit_advance = 4;

void draw_full_digit(shell::ShellState& state, char digit) { shell::pen_digit(state, digit); }

void draw_exponent_digit(shell::ShellState& state, char digit) {
  shell::pen_small_digit(state, digit, small_digit_advance);
}

void draw_letter(shell::ShellState& state, char letter) {
  // A letter that is none of the problem's draws nothing but moves the pen.
  shell::pen_problem_letter(state, letter, letter_advance);
}

}  // namespace

void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  auto& pen = state.pen;
  auto& fb = state.platform.display().pixels();
  const int x = pen.pen_x;
  const int y = pen.pen_y;
  const bool lesson_3 = state.position.current_lesson == 3;
  const int paren_ink = state.answer.answer_ink;
  // The first character has no predecessor; a digit there while the mode
  // is still on from an earlier drawing is drawn in neither form.
  const bool first = pen.previous_char == 0;
  if (is_digit(ch)) {
    // The mode stays on after a digit, so x12.3 draws x, a raised 12 and then a full-size 3; the
    // full stop itself draws nothing.
    if (state.pen.superscript) {
      if (!first) draw_exponent_digit(state, ch);
    } else {
      draw_full_digit(state, ch);
      if (lesson_3) spacing_flag = true;
    }
    return;
  }
  if (ch >= 'a' && ch <= 'z') {
    draw_letter(state, ch);
    state.pen.superscript = true;
    if (lesson_3) spacing_flag = true;
    return;
  }
  switch (ch) {
    case '*':
      // Superscript is left as it is here and at the signs, so after a letter a full-size number
      // needs a full stop in the string first.
      shell::draw_dot(fb, x + 5, y + 5, 2, 2);
      pen.pen_x = x + 10;
      break;
    case ')':
      shell::pen_close_paren(state, 12, paren_ink);
      spacing_flag = false;
      break;
    case '.':
      state.pen.superscript = false;
      break;
    case '/': {
      // With the flag set the sign moves 2 right and the pen advances 12 in all instead of 10.
      const int bar_x = spacing_flag ? x + 2 : x;
      shell::draw_division_sign(fb, bar_x, y, pen.ink, paren_ink);
      pen.pen_x = bar_x + 10;
      spacing_flag = false;
      break;
    }
    case '-':
      shell::pen_sign(state, ch, spacing_flag ? 5 : 0, 12, pen.ink);
      spacing_flag = false;
      break;
    case '=':
      // Not remembered in equals_x.
      shell::pen_sign(state, ch, 5, 16, pen.ink);
      break;
    case '(':
      shell::pen_open_paren(state, 8, paren_ink);
      spacing_flag = false;
      state.pen.superscript = false;
      break;
    case '+':
      shell::pen_sign(state, ch, 5, 12, pen.ink);
      break;
    default:  // the blank and anything else: nothing, the pen stays
      break;
  }
}

bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  if (shell::is_problem_letter(state.problem, ch)) return true;
  if (!is_digit(ch)) return false;
  const int lesson = state.position.current_lesson;
  const bool typed_something = !state.answer.typed_answer.empty();
  // In lessons 1 and 2 a digit is refused as the first key, since digits there are exponents;
  // lessons 3 and 4 take one at any point.
  if (typed_something && (lesson == 1 || lesson == 2 || state.pen.superscript)) return true;
  return lesson == 3 || lesson == 4;
}

void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  if (!is_digit(key)) {
    draw_letter(state, key);
    state.pen.superscript = true;
    return;
  }
  const int lesson = state.position.current_lesson;
  // In lessons 3 and 4, typing x, 2, 5 raises the 2 and draws the 5 full size, because the first
  // digit switches the mode off; in lessons 1 and 2 both are raised.
  const bool exponent = !state.answer.typed_answer.empty() && (lesson == 1 || lesson == 2 || state.pen.superscript);
  if (exponent) {
    draw_exponent_digit(state, key);
  } else {
    draw_full_digit(state, key);
  }
  state.pen.superscript = false;
}

int AnswerRules::erase_left_margin(const shell::ShellState& state) const {
  return state.position.current_lesson == 4 ? 0 : 5;
}

// An answer that ends in a letter leaves the mode on, which would raise digits drawn next.
void AnswerRules::end_glyph_entry(shell::ShellState& state) { state.pen.superscript = false; }

void AnswerRules::draw_glyph_correction(shell::ShellState& state) {
  shell::draw_prefixed_correction(state, correction_prefix(state));
}

char AnswerRules::accept_text_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const {
  return 0;
}

std::string correction_prefix(const shell::ShellState& state) {
  // Only the text is compared, so any lesson 3 answer that reads the same as the second
  // coefficient gets the parenthesis too.
  const bool fires = state.position.current_lesson == 3 &&
                     state.answer.expected_answer == state.problem.operand_texts[2];
  return fires ? "(" : "";
}

}  // namespace factoring_monomials
