// Lesson 3, "Coin Problems": c coins of the first type and the rest of the
// second; their values add up to the total, .50c + .10(9-c) = 3.30.
#include <algorithm>

#include "platform/raster/draw.h"
#include "shared/messages.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

// A coin type's label in the course's language.
std::string label(const shell::ShellState& shell, int type) {
  // The table is indexed by coin type without a bounds check, so `type` must be a valid index. The
  // copy into a std::string lets callers join the label to other text with +.
  return std::string(course::tr(shell.shared, coin_labels[static_cast<std::size_t>(type)]));
}

void show_problem(shell::ShellState& shell, const CoinProblem& p) {
  shell::print_wrapped_at(shell, 6, 5, 33, posed_text(p, shell.shared.language));
}

// The line under the variables and the first of them.
void start_variables(shell::ShellState& shell) {
  // The line takes y 136 to 137. The two clearing helpers below stop short of it on either side,
  // at 135 and from 144, so one half of the work can be replaced while the line and the other half
  // stay.
  platform::fill_box(shell.platform.display().pixels(), 7, 136, 310, 137, 2);
  print_lesson_text(shell, 21, 3, text::define_variables);
  shell::pause(shell);
}

void clear_below_line(shell::ShellState& shell) { shell::clear_strip(shell.platform, 7, 144, 305, 172); }
void clear_above_line(shell::ShellState& shell) { shell::clear_strip(shell.platform, 7, 79, 310, 135); }

// The variables go above the line and the equation below it. Once c is known, the upper half is
// cleared for the two counts while the equation stays in view. For .50c + .10(9-c) = 3.30, .40c =
// 2.40 gives c = 6 and leaves 3 coins of the second type.
void demonstrate(shell::ShellState& shell, const CoinProblem& p) {
  start_variables(shell);
  shell::print_at(shell, 12, 3, label(shell, p.first_type) + ": " + p.e[3]);
  shell::pause(shell);
  shell::print_at(shell, 14, 3, label(shell, p.second_type) + ": " + p.e[4]);
  shell::pause(shell);
  shell::print_at(shell, 16, 9, p.e[5]);

  clear_below_line(shell);
  show_worked_step(shell, text::write_equation, shell::pause, 19, 8, p.e[6]);

  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::pause(shell);
  shell::print_at(shell, 21, 25, "c = " + p.C1);
  shell::pause(shell);

  clear_above_line(shell);
  shell::print_at(shell, 13, 3, label(shell, p.first_type) + " = " + p.C1);
  shell::pause(shell);
  shell::print_at(shell, 15, 3, label(shell, p.second_type) + " = " + p.C2);
}

// Follows the demonstration's stages, but the student types the second coin's expression, the
// equation, c and the second count. The first coin's expression is given.
void with_help(shell::UnitProgram& program, const CoinProblem& p) {
  shell::ShellState& shell = program.shell;
  start_variables(shell);
  shell::print_at(shell, 12, 3, label(shell, p.first_type) + ": " + p.e[3]);
  shell::pause(shell);
  shell::print_at(shell, 14, 3, label(shell, p.second_type) + ": ");
  // The entry starts where the preceding print_at left off, so the label must be printed
  // immediately before the read.
  read_step_here(shell, p.e[7]);
  shell::print_at(shell, 16, 9, p.e[8]);

  clear_below_line(shell);
  read_worked_step(shell, text::write_equation, nullptr, p.e[9], 19, 8);

  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::pause(shell);
  shell::print_at(shell, 21, 25, "c = ");
  // The result is not used: the next stage prints the correct C1 itself, so a wrong c does not
  // carry over into the second count.
  read_step_here(shell, p.C1);

  clear_above_line(shell);
  shell::print_at(shell, 12, 3, label(shell, p.first_type) + " = " + p.C1);
  shell::pause(shell);
  shell::print_at(shell, 14, 3, label(shell, p.second_type) + " = ");
  // Cleared only now, so that the earlier steps do not count; praise depends on the second count
  // alone.
  shell.position.problem_score = 0;
  if (read_step_here(shell, p.C2)) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const CoinProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  show_final_answer_texts(shell, 21, 12, 37);
  shell::print_at(shell, 16, 3, label(shell, p.first_type) + " = ");
  read_step_here(shell, p.C1);
  shell::print_at(shell, 18, 3, label(shell, p.second_type) + " = ");
  read_step_here(shell, p.C2);
  clear_message_band(shell);
  // Each right entry adds one, so 2 means that both counts were right. Otherwise both correct
  // counts are shown, even if only one was missed.
  if (shell.position.problem_score == 2) {
    shell::show_praise(program);
  } else {
    // Beside the typed answers, as far right as the longer label lets them.
    const std::string first = label(shell, p.first_type) + " = " + p.C1;
    const std::string second = label(shell, p.second_type) + " = " + p.C2;
    // Taking the smaller column keeps the two lines aligned: if one fits at 22 and the other only
    // at 19, both start at 19.
    const int column = std::min(column_fitting(22, first), column_fitting(22, second));
    shell::print_at(shell, 16, column, first);
    shell::print_at(shell, 18, column, second);
  }
}

}  // namespace

shell::LessonScreens coin_lesson(const CoinProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace problem_solving
