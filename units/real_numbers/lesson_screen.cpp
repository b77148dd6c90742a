/*
 * Thin steps between the lessons and the shell: most take plain arguments, store them in the
 * shared shell state or pass them to the display, and call the shell routine that does the work.
 * Values written to the text layout stay there after the call, so a later step sees them unless it
 * sets its own. Placing an answer or starting a scored one draws nothing and has to precede the
 * read.
 */
#include "units/real_numbers/lesson_screen.h"

#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/text_layout.h"
#include "units/real_numbers/number_line.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace screen {

void draw_number_line_problem(shell::ShellState& state, const TwoNumberProblem& p, bool tall_box) {
  draw_number_line(state.platform.display());
  print_at(state, 12, 14, two_number_problem_text(p));
  draw_problem_box(pixels(state), tall_box);
}

// The word is taken from the problem, not from `move`, so the caller must pass b when adding and
// -b when subtracting: for 2 - 5, -5 gives "Move -5. (To the left)".
std::string move_line(const TwoNumberProblem& p, int move) {
  return "Move " + signed_text(move) + ". (To the " + std::string(direction_word(p)) + ")";
}

std::string change_sign_line(const TwoNumberProblem& p) { return "Change the sign of " + p.b_text + " and add."; }

platform::Framebuffer& pixels(shell::ShellState& state) { return state.platform.display().pixels(); }

void pause_space_bar(shell::ShellState& state) { shell::pause_for_space_bar(state.platform, state.shared.images); }

void print_at(shell::ShellState& state, int row, int column, std::string_view text) {
  state.platform.display().print_at(row, column, text);
}

void print_wrapped_at(shell::ShellState& state, int row, int column, int width, int line_step,
                      std::string_view text) {
  // A reference, so the settings land in the shell's own layout.
  shell::TextLayout& t = state.text;
  t.wrap_text = std::string(text);
  t.text_row = row;
  t.text_column = column;
  t.wrap_width = width;
  t.line_step = line_step;
  shell::print_wrapped(state.platform, t);
}

void print_centred_at(shell::ShellState& state, int row, std::string_view text) {
  state.text.text_row = row;
  state.text.centred_text = std::string(text);
  shell::print_centred(state.platform, state.text);
}

void place_text_answer(shell::ShellState& state, int row, int column) {
  state.text.saved_row = row;
  state.text.saved_column = column;
}

void start_scored_answer(shell::UnitProgram& program) {
  program.shell.position.problem_score = 0;
  // Only problem 1 of practice clears the count; later problems add to the same run.
  if (program.shell.position.current_mode == 3 && program.shell.position.problem_number == 1)
    shell::reset_practice_score(program);
}

}  // namespace screen

}  // namespace real_numbers
