// Lesson 4, "Integer Problems": n consecutive (odd or even) integers from
// x add up to a given sum; nx + k = sum gives the first and so all of them.
#include <algorithm>

#include "platform/raster/draw.h"
#include "shared/messages.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/number_texts.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

constexpr int message_row = 20;
constexpr int message_column = 3;
// The rows of the integers in the worked modes: 12 to 11 + n.
int worked_row(int i) { return 11 + i; }
int last_worked_row(const IntegerProblem& p) { return worked_row(p.n); }

std::string integer_label(const shell::ShellState& shell, int i) {
  return message(shell, N_("Integer {1} ="), {integer_labels[static_cast<std::size_t>(i)]});
}
// The integer's line up to its x, with the x in column 21 of the line,
// under the sum line, however long the label.
constexpr std::size_t x_offset = 20;
std::string x_line(const shell::ShellState& shell, int i) {
  std::string line = integer_label(shell, i);
  line.resize(std::max(line.size() + 1, x_offset), ' ');
  return line + "x";
}

void print_message(shell::ShellState& shell, int number) {
  print_lesson_text(shell, message_row, message_column, number);
}

void show_problem(shell::ShellState& shell, const IntegerProblem& p) {
  shell::print_wrapped_at(shell, 6, 5, 33, posed_text(p, shell.shared.language), 2);
}

// The sum line under the x column of the last integer.
void draw_sum_line(shell::ShellState& shell, const IntegerProblem& p) {
  const int r = last_worked_row(p);
  platform::fill_box(shell.platform.display().pixels(), 180, 8 * r + 1, 280, 8 * r + 2, 3);
}

void demonstrate(shell::ShellState& shell, const IntegerProblem& p) {
  print_message(shell, text::define_variables);
  shell::short_pause(shell);
  for (int i = 1; i <= p.n; ++i) {
    shell::short_pause(shell);
    const std::string offset = i > 1 ? " +" + printed_number(p.offset(i)) : "";
    shell::print_at(shell, worked_row(i), 5, x_line(shell, i) + offset);
  }
  draw_sum_line(shell, p);
  pause_for_space_key(shell);
  clear_message_band(shell);

  print_message(shell, text::write_equation);
  shell::short_pause(shell);
  shell::print_at(shell, last_worked_row(p) + 2, 24, p.shown_equation);
  pause_for_space_key(shell);
  clear_message_band(shell);

  print_message(shell, text::solve_equation);
  shell::short_pause(shell);
  shell.platform.display().print("   x = " + p.AT);
  for (int i = 1; i <= p.n; ++i) {
    shell::short_pause(shell);
    shell::print_at(shell, worked_row(i), 17, printed_number(p.value(i)) + " = ");
  }
}

// Every step is asked; this lesson praises nothing in this mode.
void with_help(shell::ShellState& shell, const IntegerProblem& p) {
  print_message(shell, text::define_variables);
  for (int i = 1; i <= p.n; ++i) {
    shell::print_at(shell, worked_row(i), 5, x_line(shell, i) + " ");
    if (i > 1) {
      shell.platform.display().print("+ ");
      read_step_here(shell, magnitude_text(p.offset(i)), 1);
    }
  }
  draw_sum_line(shell, p);
  clear_message_band(shell);

  print_message(shell, text::write_equation);
  read_step(shell, p.equation, last_worked_row(p) + 2, 24);
  clear_message_band(shell);

  const std::string_view solve = lesson_text(shell.shared, text::solve_equation);
  shell::print_at(shell, message_row, message_column, std::string(solve) + "   x = ");
  read_step_here(shell, p.AT);
  for (int i = 1; i <= p.n; ++i) read_step(shell, magnitude_text(p.value(i)), worked_row(i), 17);
}

void final_answer(shell::UnitProgram& program, const IntegerProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  show_final_answer_texts(shell, 12, message_row, 33);
  for (int i = 1; i <= p.n; ++i) shell::print_at(shell, 13 + i, 5, integer_label(shell, i));
  for (int i = 1; i <= p.n; ++i) read_step(shell, magnitude_text(p.value(i)), 13 + i, 17);
  clear_message_band(shell);
  if (shell.position.problem_score == p.n) {
    shell::show_praise(program);
    return;
  }
  shell::print_wrapped_at(shell, message_row, message_column, 33, lesson_text(shell.shared, text::look_at_answer));
  for (int i = 1; i <= p.n; ++i) {
    shell::short_pause(shell);
    shell::print_at(shell, 13 + i, 25, printed_number(p.value(i)));
  }
}

}  // namespace

shell::LessonScreens integer_lesson(const IntegerProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace problem_solving
