// Lesson 4, "Absolute Value": the result of a sum or difference read as its
// distance from 0 on the number line. The answer is the plain distance,
// typed without a sign and judged as text.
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

// The answer field holds two digits: every distance is at most 14.
constexpr int distance_field_length = 2;

// Starts at y 120, the top of text row 16 when rows are 8 pixels high, so the explanation lines go
// while the problem and answer on rows 12 and 14 stay.
void clear_instructions(shell::ShellState& state) { platform::fill_box(pixels(state), 35, 120, 280, 170, 0); }

void print_distance_rule(shell::ShellState& state, int row, int line_step) {
  print_wrapped_at(state, row, 6, 30, line_step, msg(message::distance_rule));
}

// The subtraction rewritten as adding the opposite, inside its own bars.
void show_rewritten_problem(shell::ShellState& state, const TwoNumberProblem& p) {
  // Row 14 is also where a subtraction's answer goes in modes 1 and 2; a sum has no rewritten line
  // and is answered on row 12.
  print_at(state, 14, 14, rewritten_problem_text(p));
  draw_absolute_value_bars(pixels(state), 14);
}

// The expected text and the length must be set before the read, which judges by them. The length
// is fixed at two rather than taken from the answer: for a distance of 7, typing "7" ends the
// entry at once, while a wrong "1" waits for a second digit.
void read_distance_at(shell::ShellState& state, const std::string& expected, int row) {
  state.answer.expected_answer = expected;
  state.answer.answer_max_length = distance_field_length;
  place_text_answer(state, row, 24);
  shell::read_text_answer(state);
}

// Reads no answer: it builds the picture in steps, with pauses between them, and finally prints
// the distance itself in the answer's place.
void demonstrate(shell::ShellState& state, const TwoNumberProblem& p, const LinePositions& at) {
  auto& fb = pixels(state);
  draw_start_dot(fb, at);
  if (p.adding()) {
    print_at(state, 16, 6, move_line(p, p.b));
  } else {
    print_at(state, 16, 6, change_sign_line(p));
    show_rewritten_problem(state, p);
    print_at(state, 18, 6, move_line(p, p.neg_b));
  }
  shell::delay(state.platform, state.text);
  draw_move_bar(fb, at);
  pause_space_bar(state);
  shell::half_delay(state.platform);
  // One row lower for a subtraction, whose extra line has pushed the move text down to row 18.
  print_distance_rule(state, p.adding() ? 19 : 20, 1);
  draw_distance_bar(fb, at);
  draw_zero_dot(fb);
  draw_answer_marker(fb, at);
  shell::delay(state.platform, state.text);
  print_at(state, p.adding() ? 12 : 14, 24, absolute_value_expected(p));
}

// The whole picture, the answer marker included, is on screen before the answer is read, so the
// learner reads the distance off the line.
void work_with_help(shell::UnitProgram& program, const TwoNumberProblem& p, const LinePositions& at) {
  shell::ShellState& state = program.shell;
  auto& fb = pixels(state);
  draw_start_dot(fb, at);
  if (p.adding()) {
    print_at(state, 16, 6, move_line(p, p.b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
  } else {
    print_at(state, 16, 6, change_sign_line(p));
    pause_space_bar(state);
    show_rewritten_problem(state, p);
    print_at(state, 18, 6, move_line(p, p.neg_b));
    shell::delay(state.platform, state.text);
    draw_move_bar(fb, at);
    pause_space_bar(state);
    shell::half_delay(state.platform);
    // The subtraction has filled rows 16 and 18, and the distance rule is about to start on row
    // 18. A sum has used only row 16 and keeps it.
    clear_instructions(state);
  }
  print_distance_rule(state, 18, 1);
  shell::half_delay(state.platform);
  draw_distance_bar(fb, at);
  draw_zero_dot_outline(fb);
  state.position.problem_score = 0;
  print_at(state, 21, 6, msg(message::enter_answer));
  fill_zero_dot(fb);
  draw_answer_marker(fb, at);
  read_distance_at(state, absolute_value_expected(p), p.adding() ? 12 : 14);
  // There is no branch for a wrong answer: in mode 2 the unit's corrects_text_answer rule has the
  // expected text written into the field, and the picture stays as the explanation.
  if (state.answer.answer_right) {
    clear_instructions(state);
    shell::show_praise(program);
  }
}

// Practice and the unit test: the bare problem; the picture explains a
// wrong answer afterwards.
void practise(shell::UnitProgram& program, const TwoNumberProblem& p, const LinePositions& at) {
  shell::ShellState& state = program.shell;
  auto& fb = pixels(state);
  const std::string expected = absolute_value_expected(p);
  start_scored_answer(program);
  // Row 12 serves sums and differences alike, because practice never shows the rewritten problem
  // on row 14.
  read_distance_at(state, expected, 12);
  if (state.answer.answer_right) {
    shell::show_praise(program);
    // Leaves before any of the picture is drawn; everything below is for a wrong answer only.
    return;
  }
  state.platform.bell();
  draw_answer_marker(fb, at);
  draw_move_bar(fb, at);
  draw_start_dot(fb, at);
  print_distance_rule(state, 15, 2);
  shell::half_delay(state.platform);
  draw_distance_bar(fb, at);
  draw_zero_dot(fb);
  // Drawn a second time so that it lies on top of the distance bar and the zero dot, which were
  // drawn after it.
  draw_answer_marker(fb, at);
  shell::delay(state.platform, state.text);
  print_centred_at(state, 20, std::string(msg(message::the_answer_is)) + " " + expected + ".");
}

}  // namespace

void run_absolute_value(shell::UnitProgram& program, const UnitProblem& problem, int mode) {
  shell::ShellState& state = program.shell;
  const TwoNumberProblem& p = problem.two_numbers;
  const LinePositions at = line_positions(p);
  // The last argument is true only for a subtraction in modes 1 and 2, the cases that later print
  // the rewritten problem on row 14.
  draw_number_line_problem(state, p, mode <= 2 && !p.adding());
  draw_absolute_value_bars(pixels(state), 12);
  switch (mode) {
    case 1: demonstrate(state, p, at); break;
    case 2: work_with_help(program, p, at); break;
    default: practise(program, p, at); break;
  }
}

}  // namespace real_numbers
