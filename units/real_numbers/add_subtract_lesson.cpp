// Lesson 1, "Add/Subtract Integers": a sum or difference of two integers
// shown as a move on the number line. A subtraction is rewritten as adding
// the opposite. The answer is a signed number, judged by value.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/real_numbers/lessons.h"
#include "units/real_numbers/number_line.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// The lower panel from text row `row` down, cleared for what follows the answer.
void clear_lower_panel_from(shell::ShellState& shell, int row) {
  shell::clear_strip(shell.platform, 27, 8 * row - 8, 292, 172);
}

bool read_answer_at(shell::ShellState& shell, const std::string& expected, int row) {
  return read_text_step(shell, expected, row, 24, static_cast<int>(expected.size()));
}

void show_problem(shell::ShellState& shell, const TwoNumberProblem& p) {
  draw_number_line_problem(shell, p, shell.position.current_mode <= 2 && !p.adding());
}

// "Plot the first point:", the standard pause, then the start dot.
void plot_first_point(shell::ShellState& shell, const TwoNumberProblem& p) {
  print_at(shell, 16, 6, lesson_text(shell.shared, text::plot_first_point));
  shell::pause(shell);
  draw_start_dot(shell.platform.display().pixels(), line_positions(p));
}

// The subtraction rewritten as adding the opposite, and its move.
void show_subtraction_move(shell::ShellState& shell, const TwoNumberProblem& p) {
  print_at(shell, 18, 6, change_sign_line(p, shell.shared.language));
  print_at(shell, 14, 14, rewritten_problem_text(p));
  show_move(shell, p, 19);
}

// After the answer: the praise, or the correction: `correction` (English,
// the answer its place {1}) with the answer.
void finish(shell::UnitProgram& program, bool right, std::string_view correction, const std::string& expected) {
  shell::ShellState& shell = program.shell;
  clear_lower_panel_from(shell, right ? 16 : 19);
  if (right) {
    shell::show_praise(program);
  } else {
    print_at(shell, 20, 6, course::format_message(course::tr(shell.shared, correction), {expected}));
    shell.platform.bell();
  }
}

void demonstrate(shell::ShellState& shell, const TwoNumberProblem& p) {
  auto& fb = shell.platform.display().pixels();
  plot_first_point(shell, p);
  shell::pause_for_space(shell);
  if (p.adding()) {
    show_move(shell, p, 18);
    shell::pause_for_space(shell);
    print_at(shell, 20, 6, course::format_message(course::tr(shell.shared, "Your answer: {1}."), {p.sum_text}));
    print_at(shell, 12, 24, p.sum_text);
  } else {
    show_subtraction_move(shell, p);
    shell::pause_for_space(shell);
    print_at(shell, 21, 6, course::format_message(course::tr(shell.shared, "Enter the answer: {1}."), {p.difference_text}));
    print_at(shell, 14, 24, p.difference_text);
  }
  draw_answer_marker(fb, line_positions(p));
}

void with_help(shell::UnitProgram& program, const TwoNumberProblem& p) {
  shell::ShellState& shell = program.shell;
  const std::string expected = add_subtract_expected(p);
  shell.position.problem_score = 0;
  plot_first_point(shell, p);
  if (p.adding())
    show_move(shell, p, 18);
  else
    show_subtraction_move(shell, p);
  print_at(shell, p.adding() ? 20 : 21, 6, lesson_text(shell.shared, text::enter_answer));
  draw_answer_marker(shell.platform.display().pixels(), line_positions(p));
  const bool right = read_answer_at(shell, expected, p.adding() ? 12 : 14);
  finish(program, right, N_("The answer is {1}."), expected);
}

// Practice and the unit test: the picture is drawn only once the answer
// is given.
void final_answer(shell::UnitProgram& program, const TwoNumberProblem& p) {
  shell::ShellState& shell = program.shell;
  auto& fb = shell.platform.display().pixels();
  const LinePositions at = line_positions(p);
  const std::string expected = add_subtract_expected(p);
  shell.position.problem_score = 0;
  plot_first_point(shell, p);
  if (!p.adding()) print_at(shell, 18, 6, change_sign_line(p, shell.shared.language));
  print_at(shell, p.adding() ? 19 : 20, 6, lesson_text(shell.shared, text::enter_answer));
  const bool right = read_answer_at(shell, expected, 12);
  draw_answer_marker(fb, at);
  draw_move_bar(fb, at);
  finish(program, right, N_("The correct answer is {1}."), expected);
}

}  // namespace

shell::LessonScreens add_subtract_lesson(const TwoNumberProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace real_numbers
