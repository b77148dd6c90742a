// The Linear Equations unit's renderer characters, glyph answer keys and
// text answer rules.
#include "units/linear_equations/answer_rules.h"

#include "shell/answer_entry.h"
#include "shell/pen_steps.h"

namespace linear_equations {

namespace {
constexpr int max_signs_per_answer = 5;
// Space a sign keeps from a digit before it.
constexpr int space_after_digit = 5;

using shell::is_digit;
}  // namespace

void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  const int lesson = state.position.current_lesson;
  // The pen has to move back before the character is drawn, while previous_char still holds the
  // letter before the bracket.
  if (ch == ')' && lesson == 1 && shell::is_first_problem_letter(state.problem, state.pen.previous_char))
    state.pen.pen_x -= 5;
  shell::pen_plain_formula_char(state, ch, {.plus_minus_advance = lesson == 1 ? 14 : 12});
}

bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  // Turns away an empty key as well as any key whose name is longer than one character, so key[0]
  // below is a plain character.
  if (key.size() != 1) return false;
  const char ch = key[0];
  const int mode = state.position.current_mode;
  const int lesson = state.position.current_lesson;
  // draw_glyph_key raises sign_count for each "-" or "+" it draws, so a sign is accepted at counts
  // 0 to 4 and refused at 5.
  const bool signs_left = state.answer.sign_count < max_signs_per_answer;
  const bool equation_lesson = lesson == 2 || lesson == 4;
  if (shell::is_first_problem_letter(state.problem, ch)) return mode == 2;
  // In mode 3, for example, "-" is accepted as the first character but refused once a digit has
  // been typed; in mode 2 only the sign limit matters.
  if (ch == '-') return (state.answer.typed_answer.empty() || mode == 2) && signs_left;
  if (is_digit(ch)) return true;
  if (ch == '+') return mode == 2 && equation_lesson && signs_left;
  if (ch == '=') return mode == 2 && equation_lesson;
  return false;
}

void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  auto& pen = state.pen;
  if (is_digit(key)) {
    shell::pen_digit(state, key);
    return;
  }
  if (key == '-' || key == '+' || key == '=') {
    // A typed "=" is not remembered in equals_x.
    shell::pen_sign(state, key, shell::gap_after_digit(pen, space_after_digit), 13, state.answer.answer_ink);
    // Without this the next sign would still count as following a digit and get the extra 5
    // pixels.
    pen.after_digit = false;
    if (key != '=') state.answer.sign_count += 1;
    return;
  }
  shell::pen_plain_formula_char(state, key, {});  // the problem's letter, as in formulas
}

int AnswerRules::answer_right_x(const shell::ShellState& state) const {
  const auto& position = state.position;
  // The whole || expression is the condition of the ?:. With the pen at 100, lesson 1 gives 100 in
  // mode 2 and 116 in mode 3, while lesson 2 gives 116 in any mode.
  return position.current_lesson > 1 || position.current_mode > 2 ? state.pen.pen_x + 16 : state.pen.pen_x;
}

int AnswerRules::erase_left_margin(const shell::ShellState& state) const {
  return state.position.current_lesson == 4 ? 0 : 5;
}

char AnswerRules::accept_text_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return 0;
  const char ch = key[0];
  if (is_digit(ch)) return ch;
  // The field length is the length of the expected text, so an answer such as "-3" allows the
  // sign; a positive two-digit answer allows it too and so does not give its own sign away.
  if (ch == '-' && state.answer.typed_answer.empty() && state.answer.answer_max_length == 2) return ch;
  return 0;
}

bool AnswerRules::text_answer_complete(const shell::ShellState& state) const {
  // Compares values after each step of typing: with "12" expected, "1" is not enough and "12" ends
  // the entry.
  return shell::numeric_value(state.answer.typed_answer) == shell::numeric_value(state.answer.expected_answer);
}

bool AnswerRules::text_answer_right(const shell::ShellState& state) const {
  const auto& answer = state.answer;
  // Equal texts count as right without being converted to numbers; the value test then also admits
  // another spelling of the same number.
  return answer.typed_answer == answer.expected_answer ||
         shell::numeric_value(answer.typed_answer) == shell::numeric_value(answer.expected_answer);
}

}  // namespace linear_equations
