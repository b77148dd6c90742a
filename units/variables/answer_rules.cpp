// The Variables unit's renderer characters and glyph answer keys.
#include "units/variables/answer_rules.h"

#include <algorithm>

#include "shell/glyph_text.h"
#include "units/variables/problems.h"

namespace variables {

namespace {
// Space a sign keeps from a digit before it (formulas), or from whatever
// was typed before it (answers in lessons 2 and 4).
constexpr int sign_gap = 5;
constexpr int sign_advance = 12;

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool is_problem_letter(const shell::ShellState& state, char ch) {
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string& letter = state.problem.problem_variables[i];
    if (letter.size() == 1 && letter[0] == ch) return true;
  }
  return false;
}

// Digit pictures are 10 pixels apart; the 0 is wider.
void draw_digit(shell::ShellState& state, char digit) {
  auto& pen = state.pen;
  shell::draw_digit_glyph(state.platform.display().pixels(), state.shared.images, digit - '0', pen.pen_x, pen.pen_y);
  pen.pen_x += digit == '0' ? 12 : 10;
  pen.after_digit = true;
}

void draw_letter(shell::ShellState& state, char letter) {
  auto& pen = state.pen;
  // The pen moves on also for a letter that is not one of the problem's.
  shell::draw_letter_glyph(state.platform.display().pixels(), state.shared.images, state.problem, letter, pen.pen_x,
                           pen.pen_y);
  pen.pen_x += 16;
  pen.after_digit = false;
}

void draw_sign(shell::ShellState& state, char sign, int ink) {
  auto& pen = state.pen;
  auto& fb = state.platform.display().pixels();
  if (sign == '+') shell::draw_plus(fb, pen.pen_x, pen.pen_y, ink);
  if (sign == '-') shell::draw_minus(fb, pen.pen_x, pen.pen_y, ink);
  if (sign == '/') shell::draw_division_sign(fb, pen.pen_x, pen.pen_y, ink);
  pen.pen_x += sign_advance;
}
}  // namespace

void AnswerRules::begin_formula(shell::ShellState& state) { state.pen.after_digit = carried_after_digit_; }

void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  auto& pen = state.pen;
  auto& fb = state.platform.display().pixels();
  const int gap = pen.after_digit ? sign_gap : 0;
  if (is_digit(ch)) {
    draw_digit(state, ch);
  } else if (ch >= 'a' && ch <= 'z') {
    draw_letter(state, ch);
  } else {
    switch (ch) {
      case '+':
      case '-':
      case '/':
        pen.pen_x += gap;
        draw_sign(state, ch, pen.ink);
        break;
      case '=':
        pen.pen_x += gap;
        shell::draw_equals(fb, pen.pen_x, pen.pen_y, pen.ink);
        pen.equals_x = pen.pen_x;
        pen.pen_x += 16;
        break;
      case '(':
        shell::draw_open_paren(fb, pen.pen_x, pen.pen_y);
        pen.pen_x += 8;
        pen.after_digit = false;
        break;
      case ')':
        shell::draw_close_paren(fb, pen.pen_x, pen.pen_y);
        pen.pen_x += 12;
        pen.after_digit = false;
        break;
      default:  // the blank and anything else: nothing, the pen stays
        break;
    }
  }
  carried_after_digit_ = pen.after_digit;
}

bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  const int lesson = state.position.current_lesson;
  const bool signs_left = state.answer.sign_count < max_signs_per_answer;
  if (is_digit(ch)) return true;
  if (ch >= 'a' && ch <= 'z') return lesson != 3 && is_problem_letter(state, ch);
  if (ch == '/') return lesson == 4;
  if (ch == '-') return signs_left;
  if (ch == '+') return signs_left && lesson != 3;
  return false;
}

void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  auto& pen = state.pen;
  const int lesson = state.position.current_lesson;
  if (is_digit(key)) {
    draw_digit(state, key);
  } else if (key == '+' || key == '-' || key == '/') {
    if (lesson == 2 || lesson == 4) pen.pen_x += sign_gap;
    draw_sign(state, key, state.answer.answer_ink);
    if (key != '/') state.answer.sign_count += 1;
  } else {
    draw_letter(state, key);
  }
  carried_after_digit_ = pen.after_digit;
}

int AnswerRules::erase_left_margin(const shell::ShellState& state) const {
  return state.position.current_lesson == 4 ? 0 : 5;
}

int AnswerRules::answer_right_x(const shell::ShellState& state) const {
  const int right = state.pen.pen_x + 16;
  if (state.position.current_lesson == 4 && state.answer.answer_left_x < writing_pen_x)
    return std::min(right, writing_pen_x - 1);
  return right;
}

void AnswerRules::draw_glyph_correction(shell::ShellState& state) {
  const auto& answer = state.answer;
  state.pen.glyph_centre_x = 0;
  if (!answer.redo_prefix.empty() && answer.redo_prefix.back() == '(') {
    shell::draw_glyph_text_at(state, "(" + answer.expected_answer, answer.answer_left_x - 8, state.pen.pen_y);
    return;
  }
  shell::draw_glyph_text_at(state, answer.expected_answer, answer.answer_left_x, state.pen.pen_y);
}

char AnswerRules::accept_text_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const { return 0; }

}  // namespace variables
