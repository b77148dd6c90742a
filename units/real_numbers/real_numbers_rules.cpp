/*
 * Draws this unit's formulas and glyph answers at the shell's pen and decides which typed keys and
 * answers count. Glyph positions come from place_formula_char and place_answer_key, and the
 * verdicts on keys and texts from free functions too, so the methods here mainly hand over the
 * right pieces of ShellState. Both drawing methods share state.pen: each reads pen_x and
 * after_digit and writes them back, so characters have to be drawn in left-to-right order.
 */
#include "units/real_numbers/real_numbers_rules.h"

#include "shell/glyph_text.h"
#include "shell/shell_state.h"
#include "units/real_numbers/answer_rules.h"
#include "units/real_numbers/glyph_renderer.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {
// In lesson 3 a 0 advances the pen 12 pixels instead of 10, so in "10=c" started at x 100 the "="
// lands at 127 rather than 125.
bool wide_zero(const shell::ShellState& state) { return state.position.current_lesson == lesson_rational; }

char problem_letter(const shell::ShellState& state) {
  const std::string& letter = state.problem.problem_variables[1];
  return letter.empty() ? '\0' : letter[0];
}

// The one printable character of a key, or 0 for an extended key.
char key_char(const platform::Key& key) { return key.size() == 1 ? key[0] : '\0'; }
}  // namespace

shell::TextRules RealNumbersRules::text_rules() const {
  shell::TextRules rules;
  rules.break_at_minus = true;
  rules.drop_continuation_blank = true;
  rules.text_cursor_y_offset = 2;
  return rules;
}

void RealNumbersRules::draw_formula_char(shell::ShellState& state, char ch) {
  shell::GlyphPen& pen = state.pen;
  const GlyphStep step = place_formula_char(ch, pen.pen_x, pen.after_digit, wide_zero(state));
  // A blank leaves the pen as it was, after_digit included, so in "7 - 5" from x 100 the minus
  // still gets its 3 pixel shift after the 7 and lands at 113.
  if (!step.drawn) return;
  auto& fb = state.platform.display().pixels();
  const int x = step.glyph_x;
  const int y = pen.pen_y;
  switch (ch) {
    case '+': shell::draw_plus(fb, x, y, pen.ink); break;
    case '-': shell::draw_minus(fb, x, y, pen.ink); break;
    case '=': shell::draw_equals(fb, x, y, pen.ink); break;
    case '*': shell::draw_dot(fb, x + 6, y + 5, 2, pen.ink); break;
    case '(': shell::draw_open_paren(fb, x, y, 1, 7); break;
    case ')': shell::draw_close_paren(fb, x, y, 1, 7); break;
    default:
      if (ch >= '0' && ch <= '9')
        shell::draw_digit_glyph(fb, state.shared.images, ch - '0', x, y, platform::PutMode::copy);
      else
        shell::draw_letter_glyph(fb, state.shared.images, state.problem, ch, x, y);
  }
  pen.pen_x = step.next_x;
  pen.after_digit = step.after_digit;
}

bool RealNumbersRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  const char ch = key_char(key);
  // Extended keys are refused before the rule runs, because their '\0' would equal the '\0' that
  // problem_letter gives for a problem without a letter.
  if (ch == '\0') return false;
  return glyph_key_taken(state.position.current_mode, problem_letter(state), state.answer.typed_answer, ch);
}

// Signs shift 5 pixels after a digit here, not the 3 of a formula: with the pen at 100 after a
// digit, "-" is drawn at 105. Whatever is no sign, dot or digit is drawn as the letter, so the key
// must have passed accepts_glyph_key.
void RealNumbersRules::draw_glyph_key(shell::ShellState& state, char key) {
  shell::GlyphPen& pen = state.pen;
  const GlyphStep step = place_answer_key(key, pen.pen_x, pen.after_digit, wide_zero(state));
  auto& fb = state.platform.display().pixels();
  const int x = step.glyph_x;
  const int y = pen.pen_y;
  const int ink = state.answer.answer_ink;
  switch (key) {
    case '+': shell::draw_plus(fb, x, y, ink); break;
    case '-': shell::draw_minus(fb, x, y, ink); break;
    case '*': shell::draw_dot(fb, x + 6, y + 5, 2, ink); break;
    default:
      if (key >= '0' && key <= '9')
        shell::draw_digit_glyph(fb, state.shared.images, key - '0', x, y, platform::PutMode::copy);
      else
        shell::draw_letter_glyph(fb, state.shared.images, state.problem, key, x, y);
  }
  if (key == '+' || key == '-') ++state.answer.sign_count;
  pen.pen_x = step.next_x;
  pen.after_digit = step.after_digit;
}

bool RealNumbersRules::corrects_glyph_answer(const shell::ShellState& state) const {
  return state.position.current_mode == 2;
}

char RealNumbersRules::accept_text_key(const shell::ShellState& state, const platform::Key& key) const {
  const char ch = key_char(key);
  if (ch == '\0') return '\0';
  return text_key_taken(state.position.current_lesson, state.answer.typed_answer, ch) ? ch : '\0';
}

bool RealNumbersRules::beeps_on_refused_text_key(const shell::ShellState&) const { return false; }

// The length limit counts only for ending the entry; text_answer_right judges without it.
bool RealNumbersRules::text_answer_complete(const shell::ShellState& state) const {
  return text_entry_complete(state.position.current_lesson, state.answer.typed_answer,
                             state.answer.expected_answer, state.answer.answer_max_length);
}

bool RealNumbersRules::text_answer_right(const shell::ShellState& state) const {
  return text_answer_correct(state.position.current_lesson, state.answer.typed_answer,
                             state.answer.expected_answer);
}

bool RealNumbersRules::corrects_text_answer(const shell::ShellState& state) const {
  return state.position.current_mode == 2 && state.position.current_lesson != lesson_multiply_divide;
}

}  // namespace real_numbers
