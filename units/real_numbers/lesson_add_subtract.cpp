// Lesson 1, "Add/Subtract Integers": a sum or difference of two integers
// shown as a move on the number line. A subtraction is rewritten as adding
// the opposite. The answer is a signed number, judged by value.
#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/text_layout.h"
#include "units/real_numbers/lesson_screen.h"
#include "units/real_numbers/unit_problem.h"
#include "units/real_numbers/number_line.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

using namespace screen;

// The lower panel from text row `row` down, cleared for what follows the answer.
void clear_lower_panel_from(shell::ShellState& state, int row) {
  // Converts a text row to the y of its top edge, 8 pixels to a row: row 16 clears from y 120 and
  // row 19 from y 144.
  platform::fill_box(pixels(state), 27, 8 * row - 8, 292, 172, 0);
}

// The field is exactly as long as the expected text, so "-12" leaves room for three characters and
// a wrong answer of that length ends the entry too. Both values must be set before the read.
void read_answer_at(shell::ShellState& state, const std::string& expected, int row) {
  state.answer.expected_answer = expected;
  state.answer.answer_max_length = static_cast<int>(expected.size());
  place_text_answer(state, row, 24);
  shell::read_text_answer(state);
}

// Shows the solution without reading an answer. Each stage waits for the space bar, and the marker
// comes last, once the result is printed.
void demonstrate(shell::ShellState& state, const TwoNumberProblem& p, const LinePositions& at) {
  auto& fb = pixels(state);
  print_at(state, 16, 6, msg(message::plot_first_point));
  shell::delay(state.platform, state.text);
  draw_start_dot(fb, at);
  pause_space_bar(state);
  if (p.adding()) {
    print_at(state, 18, 6, move_line(p, p.b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
    pause_space_bar(state);
    print_at(state, 20, 6, std::string(msg(message::your_answer)) + " " + p.sum_text + ".");
    print_at(state, 12, 24, p.sum_text);
  } else {
    // The rewriting takes a line of its own on row 18, so the move goes to row 19 and the closing
    // sentence to row 21, one lower each than for a sum. The result stands beside the rewritten
    // problem on row 14 instead of row 12.
    print_at(state, 18, 6, change_sign_line(p));
    print_at(state, 14, 14, rewritten_problem_text(p));
    print_at(state, 19, 6, move_line(p, p.neg_b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
    pause_space_bar(state);
    print_at(state, 21, 6, std::string(msg(message::enter_answer)) + " " + p.difference_text + ".");
    print_at(state, 14, 24, p.difference_text);
  }
  draw_answer_marker(fb, at);
}

// The learner answers with the finished picture in view: the start dot, move bar and answer marker
// are all drawn before the read in both branches.
void work_with_help(shell::UnitProgram& program, const TwoNumberProblem& p, const LinePositions& at) {
  shell::ShellState& state = program.shell;
  auto& fb = pixels(state);
  const std::string expected = add_subtract_expected(p);
  state.position.problem_score = 0;
  print_at(state, 16, 6, msg(message::plot_first_point));
  shell::delay(state.platform, state.text);
  draw_start_dot(fb, at);
  if (p.adding()) {
    print_at(state, 18, 6, move_line(p, p.b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
    print_at(state, 20, 6, msg(message::enter_answer));
    draw_answer_marker(fb, at);
    read_answer_at(state, expected, 12);
  } else {
    print_at(state, 18, 6, change_sign_line(p));
    print_at(state, 14, 14, rewritten_problem_text(p));
    print_at(state, 19, 6, move_line(p, p.neg_b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
    print_at(state, 21, 6, msg(message::enter_answer));
    draw_answer_marker(fb, at);
    read_answer_at(state, expected, 14);
  }
  const bool right = state.answer.answer_right;
  // After a right answer all the instructions go, to make room for the praise. After a wrong one,
  // clearing from y 144 keeps the lines on rows 16 and 18 and removes the prompt, so that the
  // correct answer can be printed on row 20.
  clear_lower_panel_from(state, right ? 16 : 19);
  if (right) {
    shell::show_praise(program);
  } else {
    print_at(state, 20, 6, std::string(msg(message::the_answer_is)) + expected + ".");
    state.platform.bell();
  }
}

// Practice and the unit test: the picture is drawn only once the answer
// is given.
void practise(shell::UnitProgram& program, const TwoNumberProblem& p, const LinePositions& at) {
  shell::ShellState& state = program.shell;
  auto& fb = pixels(state);
  const std::string expected = add_subtract_expected(p);
  start_scored_answer(program);
  print_at(state, 16, 6, msg(message::plot_first_point));
  shell::delay(state.platform, state.text);
  // The start dot is shown before the answer as a first hint; only the marker and the move bar
  // wait until the answer has been read.
  draw_start_dot(fb, at);
  if (!p.adding()) print_at(state, 18, 6, change_sign_line(p));
  print_at(state, p.adding() ? 19 : 20, 6, msg(message::enter_answer));
  // Row 12 for a subtraction too, since practice only names the change of sign and does not print
  // the rewritten problem on row 14.
  read_answer_at(state, expected, 12);
  // Drawn whether the answer was right or wrong, so the learner can compare it with the move on
  // the line.
  draw_answer_marker(fb, at);
  draw_move_bar(fb, at);
  const bool right = state.answer.answer_right;
  // Either clearing also removes the answer prompt, which stands on row 19 for a sum and row 20
  // for a subtraction.
  clear_lower_panel_from(state, right ? 16 : 19);
  if (right) {
    shell::show_praise(program);
  } else {
    print_at(state, 20, 6, "The correct answer is " + expected + ".");
    state.platform.bell();
  }
}

}  // namespace

// Draws the line and the problem first, since every mode adds to that picture. Any mode other than
// 1 or 2 is run as scored practice.
void run_add_subtract(shell::UnitProgram& program, const UnitProblem& problem, int mode) {
  shell::ShellState& state = program.shell;
  const TwoNumberProblem& p = problem.two_numbers;
  const LinePositions at = line_positions(p);
  draw_number_line_problem(state, p, mode <= 2 && !p.adding());
  switch (mode) {
    case 1: demonstrate(state, p, at); break;
    case 2: work_with_help(program, p, at); break;
    default: practise(program, p, at); break;
  }
}

}  // namespace real_numbers
