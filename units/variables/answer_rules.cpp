// The Variables unit's renderer characters and glyph answer keys.
#include "units/variables/answer_rules.h"

#include <algorithm>

#include "shell/answer_entry.h"
#include "shell/pen_steps.h"
#include "units/variables/problems.h"

namespace variables {

namespace {
// Space a typed sign keeps from whatever was typed before it (answers in
// lessons 2 and 4), and how far it moves the pen.
constexpr int sign_gap = 5;
constexpr int sign_advance = 12;

using shell::is_digit;
}  // namespace

// Overwrites whatever other drawing left in the pen's flag with the value saved by
// draw_formula_char and draw_glyph_key, so only those two decide what the next formula starts
// with.
void AnswerRules::begin_formula(shell::ShellState& state) { state.pen.after_digit = carried_after_digit_; }

void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  shell::pen_plain_formula_char(state, ch, {});
  carried_after_digit_ = state.pen.after_digit;
}

// Decides without changing anything; the sign count goes up later, in draw_glyph_key. With five
// signs typed a sixth is still accepted, with six the next is refused. "/" is not counted against
// that limit.
bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  const int lesson = state.position.current_lesson;
  const bool signs_left = state.answer.sign_count < max_signs_per_answer;
  if (is_digit(ch)) return true;
  if (ch >= 'a' && ch <= 'z') return lesson != 3 && shell::is_problem_letter(state.problem, ch);
  if (ch == '/') return lesson == 4;
  if (ch == '-') return signs_left;
  if (ch == '+') return signs_left && lesson != 3;
  return false;
}

void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  auto& pen = state.pen;
  const int lesson = state.position.current_lesson;
  if (is_digit(key)) {
    shell::pen_digit(state, key);
  } else if (key == '+' || key == '-' || key == '/') {
    shell::pen_sign(state, key, lesson == 2 || lesson == 4 ? sign_gap : 0, sign_advance, state.answer.answer_ink);
    if (key != '/') state.answer.sign_count += 1;
  } else {
    shell::pen_plain_formula_char(state, key, {});  // the problem's letter, as in formulas
  }
  carried_after_digit_ = pen.after_digit;
}

int AnswerRules::erase_left_margin(const shell::ShellState& state) const {
  return state.position.current_lesson == 4 ? 0 : 5;
}

int AnswerRules::answer_right_x(const shell::ShellState& state) const {
  const int right = state.pen.pen_x + 16;
  // A piece typed in front must not reach x 130. With the answer starting at 114 and the pen at
  // 130, the plain limit of 146 is cut to 129; with the pen at 106, 122 stands.
  if (state.position.current_lesson == 4 && state.answer.answer_left_x < writing_pen_x)
    return std::min(right, writing_pen_x - 1);
  return right;
}

void AnswerRules::draw_glyph_correction(shell::ShellState& state) {
  const std::string& redo_prefix = state.answer.redo_prefix;
  // The test for an empty prefix has to come first, because back() on an empty string is
  // undefined. Lesson 3's prefix "3(" yields "(" here, without the coefficient.
  shell::draw_prefixed_correction(state, !redo_prefix.empty() && redo_prefix.back() == '(' ? "(" : "");
}

char AnswerRules::accept_text_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const { return 0; }

}  // namespace variables
