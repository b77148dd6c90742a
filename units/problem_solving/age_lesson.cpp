// Lesson 1, "Age Problems": the second name's age is x, the first name's
// a multiple of it plus or minus a few years, and the sum of the ages is
// given; the equation x + (mx + d) = s gives both ages.
#include "shared/messages.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

// {1} is the name and {2} the age. Where the student types the age, print_before_answer gets only
// the name and the placeholder number 2, and the entry takes the place of {2}.
constexpr std::string_view age_is = N_("{1} is {2}");
constexpr std::string_view age_of = N_("{1}'s age = {2}");

void print_age_of(shell::ShellState& shell, int row, const std::string& name, const std::string& age) {
  shell::print_at(shell, row, 3, message(shell, age_of, {name, age}));
}

// True for the demonstration and the helped mode, false for the final answer. show_results serves
// all three and needs this to choose its rows.
bool in_worked_mode(const shell::ShellState& shell) { return shell.position.current_mode <= 2; }

void show_problem(shell::ShellState& shell, const AgeProblem& p) {
  shell::print_wrapped_at(shell, 6, 5, 33, posed_text(p, shell.shared.language));
}

// Both ages at column 24 (beside the typed ones in Practice) and the sum.
void show_results(shell::ShellState& shell, const AgeProblem& p) {
  // The rows follow the lines already on the screen: 12 and 14, where the worked modes define the
  // two ages, or 16 and 18, where final_answer prompts for them.
  const bool worked = in_worked_mode(shell);
  clear_message_band(shell);
  shell::print_at(shell, worked ? 12 : 16, 24, message(shell, age_is, {p.names.short_second(), p.X}));
  shell::pause(shell);
  shell::print_at(shell, worked ? 14 : 18, 24, message(shell, age_is, {p.names.short_first(), p.A}));
  shell::pause(shell);
  const std::string sum = message(shell, N_("Sum of ages = {1}"), {p.S});
  if (worked) {
    // Column 22 is the preferred start; column_fitting takes the text because a longer translated
    // sum may have to begin further left.
    shell::print_at(shell, 17, column_fitting(22, sum), sum);
  } else {
    shell::print_centred_at(shell, 21, sum);
  }
}

// Works from variables to equation to solution, clearing the message band before the equation
// step. With a first age of 2x + 3 and a sum of 33, the equation x + (2x + 3) = 33 gives x = 10,
// and show_results then adds the first age, 23.
void demonstrate(shell::ShellState& shell, const AgeProblem& p) {
  print_lesson_text(shell, 21, 3, text::define_variables);
  shell::pause(shell);
  print_age_of(shell, 12, p.names.short_second(), "x");
  shell::pause(shell);
  print_age_of(shell, 14, p.names.short_first(), p.first_age);
  shell::short_pause(shell);
  pause_for_space_key(shell);
  clear_message_band(shell);

  show_worked_step(shell, text::write_equation, shell::pause, 17, 3, p.shown_equation);

  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::pause(shell);
  shell::print_at(shell, 19, 7, "x = " + p.X);
  shell::pause(shell);
  show_results(shell, p);
}

void with_help(shell::UnitProgram& program, const AgeProblem& p) {
  shell::ShellState& shell = program.shell;
  print_lesson_text(shell, 21, 3, text::define_variables);
  shell::pause(shell);
  print_age_of(shell, 12, p.names.short_second(), "x");
  shell::pause(shell);
  print_before_answer(shell, 14, 3, age_of, 2, {p.names.short_first()});
  // The student types the expression for the first age here, not a number. Its result is ignored,
  // so the lesson goes on to the equation either way.
  read_step_here(shell, p.first_age);

  read_worked_step(shell, text::write_equation, nullptr, p.equation, 16, 5);
  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::pause(shell);
  shell::print_at(shell, 18, 7, "x = ");
  // Clearing the score here drops whatever the expression and equation steps added. Praise
  // likewise hangs on the entry of x alone, and it waits until show_results has printed both ages
  // and the sum.
  shell.position.problem_score = 0;
  const bool right = read_step_here(shell, p.X);
  show_results(shell, p);
  if (right) shell::show_praise(program);
}

// Asks for the two ages directly, without the equation. The score starts at 0 and has to reach 2,
// one for each entry, to earn praise. With only one age right it stays below 2, and both correct
// ages and their sum are printed beside the typed ones.
void final_answer(shell::UnitProgram& program, const AgeProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  show_final_answer_texts(shell, 21, 12, 37);
  print_before_answer(shell, 16, 6, age_is, 2, {p.names.short_second()});
  read_step_here(shell, p.X);
  print_before_answer(shell, 18, 6, age_is, 2, {p.names.short_first()});
  read_step_here(shell, p.A);
  clear_message_band(shell);
  if (shell.position.problem_score == 2) {
    shell::show_praise(program);
  } else {
    show_results(shell, p);
  }
}

}  // namespace

shell::LessonScreens age_lesson(const AgeProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace problem_solving
