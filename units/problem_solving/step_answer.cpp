#include "units/problem_solving/step_answer.h"

#include <string>

#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/keys_input.h"
#include "shell/screen.h"
#include "shell/text_layout.h"

namespace problem_solving {

namespace {

constexpr double correction_pause_seconds = 2;

bool in_worked_mode(int mode) { return mode == 1 || mode == 2; }

// Bottom bar with "Use (F10) to erase" and F10 on; keys typed ahead stay.
void show_step_prompt(shell::ShellState& state) {
  auto& platform = state.platform;
  shell::clear_bottom_bar(platform);
  platform.enable_trap(platform::key_f10, true);
  shell::put_image(platform, state.shared.images.erase_hint, 62, 180, platform::PutMode::inverted);
}

// The bar just below the cell (row, column).
void draw_cursor_mark(shell::ShellState& state, int row, int column, int colour) {
  platform::fill_box(state.platform.display().pixels(), 8 * column - 9, 8 * row + 1, 8 * column - 1, 8 * row + 2,
                     colour);
}

void erase_typed_cells(shell::ShellState& state, int row, int start_column, int column) {
  platform::fill_box(state.platform.display().pixels(), 8 * start_column - 8, 8 * row - 8, 8 * column, 8 * row + 1, 0);
}

enum class Attempt { judged, again };

// One attempt at the answer, from an empty field.
Attempt read_attempt(shell::ShellState& state, int row, int start_column) {
  auto& platform = state.platform;
  auto& answer = state.answer;
  const auto& position = state.position;
  show_step_prompt(state);
  answer.sign_count = 0;
  answer.typed_answer.clear();
  int column = start_column;
  while (static_cast<int>(answer.typed_answer.size()) < answer.answer_max_length) {
    platform.display().locate(row, column);
    draw_cursor_mark(state, row, column, 2);
    platform.enable_trap(platform::key_f10, true);
    state.last_key = shell::wait_key_or_redo(platform, state.position.nav_request);
    const bool redo = state.position.nav_request == shell::NavRequest::redo;
    if (redo || state.last_key == platform::key_enter) {
      draw_cursor_mark(state, row, column, 0);
      if (!redo && !answer.typed_answer.empty()) return Attempt::judged;
      state.position.nav_request = shell::NavRequest::none;
      erase_typed_cells(state, row, start_column, column);
      return Attempt::again;
    }
    const char ch = step_key(position.current_lesson, position.current_mode, answer.sign_count, state.last_key);
    if (ch == 0) continue;  // not taken: no sound, same cell
    if (is_operator_key(ch)) ++answer.sign_count;
    platform.display().print_at(row, column, std::string(1, ch));
    draw_cursor_mark(state, row, column, 0);
    answer.typed_answer += ch;
    ++column;
    if (answer.typed_answer == answer.expected_answer) break;
  }
  return Attempt::judged;
}

}  // namespace

bool is_operator_key(char ch) { return ch == '(' || ch == ')' || ch == '=' || ch == '-' || ch == '+'; }

char step_key(int lesson, int mode, int operators_taken, const platform::Key& key) {
  if (key.size() != 1) return 0;
  const char ch = key[0];
  const bool worked = in_worked_mode(mode);
  if (is_operator_key(ch)) return worked && operators_taken < max_operator_keys ? ch : 0;
  if (ch == '.') return lesson == 2 || lesson == 3 ? ch : 0;
  if (ch >= 'a' && ch <= 'z') return worked ? ch : 0;
  if (ch >= 'A' && ch <= 'Z') return worked ? static_cast<char>(ch - 'A' + 'a') : 0;
  if (ch >= '0' && ch <= '9') return ch;
  return 0;
}

void read_step_answer(shell::ShellState& state) {
  auto& platform = state.platform;
  auto& answer = state.answer;
  const int row = state.text.saved_row;
  const int start_column = state.text.saved_column;
  const bool worked = in_worked_mode(state.position.current_mode);
  platform.trace("answer", {{"kind", std::string(worked ? "step" : "text")},
                            {"expected", answer.expected_answer},
                            {"max", static_cast<long long>(answer.answer_max_length)}});
  shell::announce_answer_start(state, worked);
  answer.start_column = start_column;
  while (read_attempt(state, row, start_column) == Attempt::again) {
  }

  answer.answer_right = answer.typed_answer == answer.expected_answer;
  platform.trace("judged", {{"typed", answer.typed_answer}, {"right", answer.answer_right}});
  shell::announce_judged(state);
  auto& display = platform.display();
  if (answer.answer_right) {
    state.position.problem_score += 1;
  } else if (worked) {
    platform.bell();
    shell::pause_seconds(platform, correction_pause_seconds);
    display.print_at(row, start_column, std::string(answer.typed_answer.size(), ' '));
    display.print_at(row, start_column, answer.expected_answer);
    return;
  }
  display.locate(row, start_column + static_cast<int>(answer.typed_answer.size()));
}

bool read_step(shell::ShellState& state, std::string_view expected, int row, int column, int limit) {
  state.answer.expected_answer = std::string(expected);
  state.answer.answer_max_length = limit > 0 ? limit : static_cast<int>(expected.size()) + 1;
  state.text.saved_row = row;
  state.text.saved_column = column;
  read_step_answer(state);
  return state.answer.answer_right;
}

bool read_step_here(shell::ShellState& state, std::string_view expected, int limit) {
  const auto& display = state.platform.display();
  return read_step(state, expected, display.cursor_row(), display.cursor_column(), limit);
}

}  // namespace problem_solving
