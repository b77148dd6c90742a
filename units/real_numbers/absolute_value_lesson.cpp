// Lesson 4, "Absolute Value": the result of a sum or difference read as its
// distance from 0 on the number line. The answer is the plain distance,
// typed without a sign and judged as text.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/real_numbers/lessons.h"
#include "units/real_numbers/number_line.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// The answer field holds two digits: every distance is at most 14.
constexpr int distance_field_length = 2;

void clear_instructions(shell::ShellState& shell) { shell::clear_strip(shell.platform, 35, 120, 280, 170); }

void print_distance_rule(shell::ShellState& shell, int row, int line_step) {
  print_wrapped_at(shell, row, 6, 30, lesson_text(shell.shared, text::distance_rule), line_step);
}

// The subtraction rewritten as adding the opposite, inside its own bars.
void show_rewritten_problem(shell::ShellState& shell, const TwoNumberProblem& p) {
  print_at(shell, 14, 14, rewritten_problem_text(p));
  draw_absolute_value_bars(shell.platform.display().pixels(), 14);
}

// The distance from 0 to the result: its bar, the dot at 0 and the answer
// marker, then the standard pause.
void show_distance(shell::ShellState& shell, const LinePositions& at) {
  auto& fb = shell.platform.display().pixels();
  draw_distance_bar(fb, at);
  draw_zero_dot(fb);
  draw_answer_marker(fb, at);
  shell::pause(shell);
}

bool read_distance_at(shell::ShellState& shell, const std::string& expected, int row) {
  return read_text_step(shell, expected, row, 24, distance_field_length);
}

void show_problem(shell::ShellState& shell, const TwoNumberProblem& p) {
  draw_number_line_problem(shell, p, shell.position.current_mode <= 2 && !p.adding());
  draw_absolute_value_bars(shell.platform.display().pixels(), 12);
}

// The start dot and the move to the result, for a subtraction after the
// change of sign and the problem rewritten as an addition; `paced` (the
// examples with help) waits for the space bar after the change of sign and
// after the move, whose instructions then go.
void show_start_and_move(shell::ShellState& shell, const TwoNumberProblem& p, const LinePositions& at, bool paced) {
  draw_start_dot(shell.platform.display().pixels(), at);
  if (p.adding()) {
    show_move(shell, p, 16);
    return;
  }
  print_at(shell, 16, 6, change_sign_line(p, shell.shared.language));
  if (paced) shell::pause_for_space(shell);
  show_rewritten_problem(shell, p);
  show_move(shell, p, 18);
  if (paced) {
    shell::pause_for_space(shell);
    shell::short_pause(shell);
    clear_instructions(shell);
  }
}

void demonstrate(shell::ShellState& shell, const TwoNumberProblem& p) {
  const LinePositions at = line_positions(p);
  show_start_and_move(shell, p, at, false);
  shell::pause_for_space(shell);
  shell::short_pause(shell);
  print_distance_rule(shell, p.adding() ? 19 : 20, 1);
  show_distance(shell, at);
  print_at(shell, p.adding() ? 12 : 14, 24, absolute_value_expected(p));
}

void with_help(shell::UnitProgram& program, const TwoNumberProblem& p) {
  shell::ShellState& shell = program.shell;
  auto& fb = shell.platform.display().pixels();
  const LinePositions at = line_positions(p);
  show_start_and_move(shell, p, at, true);
  print_distance_rule(shell, 18, 1);
  shell::short_pause(shell);
  draw_distance_bar(fb, at);
  draw_zero_dot_outline(fb);
  shell.position.problem_score = 0;
  print_at(shell, 21, 6, lesson_text(shell.shared, text::enter_answer));
  fill_zero_dot(fb);
  draw_answer_marker(fb, at);
  if (read_distance_at(shell, absolute_value_expected(p), p.adding() ? 12 : 14)) {
    clear_instructions(shell);
    shell::show_praise(program);
  }
}

// Practice and the unit test: the bare problem; the picture explains a
// wrong answer afterwards.
void final_answer(shell::UnitProgram& program, const TwoNumberProblem& p) {
  shell::ShellState& shell = program.shell;
  auto& fb = shell.platform.display().pixels();
  const LinePositions at = line_positions(p);
  const std::string expected = absolute_value_expected(p);
  shell.position.problem_score = 0;
  if (read_distance_at(shell, expected, 12)) {
    shell::show_praise(program);
    return;
  }
  shell.platform.bell();
  draw_answer_marker(fb, at);
  draw_move_bar(fb, at);
  draw_start_dot(fb, at);
  print_distance_rule(shell, 15, 2);
  shell::short_pause(shell);
  show_distance(shell, at);
  print_centred_at(shell, 20, course::format_message(course::tr(shell.shared, "The answer is  {1}."), {expected}));
}

}  // namespace

shell::LessonScreens absolute_value_lesson(const TwoNumberProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace real_numbers
