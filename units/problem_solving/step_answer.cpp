/*
 * Filters the keys of a step answer one at a time and leaves reading a whole answer to the shell's
 * text entry, which gets the expected text, the length limit and the start cell through the shell
 * state and leaves its verdict there.
 */
#include "units/problem_solving/step_answer.h"

#include <string>

#include "shell/answer_entry.h"
#include "shell/pen_steps.h"

namespace problem_solving {

namespace {
bool in_worked_mode(int mode) { return mode == 1 || mode == 2; }
}  // namespace

bool is_operator_key(char ch) { return ch == '(' || ch == ')' || ch == '=' || ch == '-' || ch == '+'; }

char step_key(int lesson, int mode, int operators_taken, const platform::Key& key) {
  // A key whose text is not exactly one character gives 0, so ch below is the whole key.
  if (key.size() != 1) return 0;
  const char ch = key[0];
  const bool worked = in_worked_mode(mode);
  if (is_operator_key(ch)) return worked && operators_taken < max_operator_keys ? ch : 0;
  if (ch == '.') return lesson == 2 || lesson == 3 ? ch : 0;
  if (ch >= 'a' && ch <= 'z') return worked ? ch : 0;
  if (ch >= 'A' && ch <= 'Z') return worked ? static_cast<char>(ch - 'A' + 'a') : 0;
  if (shell::is_digit(ch)) return ch;
  return 0;
}

bool read_step(shell::ShellState& state, std::string_view expected, int row, int column, int limit) {
  state.answer.expected_answer = std::string(expected);
  // The default limit leaves one spare key: for 27 it is 3, so a wrong 28 stays open until Enter
  // or a third key.
  state.answer.answer_max_length = limit > 0 ? limit : static_cast<int>(expected.size()) + 1;
  state.text.saved_row = row;
  state.text.saved_column = column;
  shell::read_text_answer(state, shell::TextEntryStyle::cells);
  return state.answer.answer_right;
}

bool read_step_here(shell::ShellState& state, std::string_view expected, int limit) {
  const auto& display = state.platform.display();
  return read_step(state, expected, display.cursor_row(), display.cursor_column(), limit);
}

}  // namespace problem_solving
