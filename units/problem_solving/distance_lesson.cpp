// Lesson 2, "Distance Problems": a slower driver starts some hours ahead
// and a faster one catches up; both distances, d = r x t, are equal when
// the faster one has caught up.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

const std::string distance_rule = "d = r x t";

void show_problem(shell::ShellState& shell, const DistanceProblem& p) {
  shell::print_wrapped_at(shell, 6, 4, 34, p.problem_text);
}

void show_rule(shell::ShellState& shell) {
  print_lesson_text(shell, 21, 3, text::define_variables);
  shell::print_centred_at(shell, 11, distance_rule);
}

// The second person is the slower driver with the head start, so that line gets e[1]. At 45 and 50
// with 3 hours' lead the steps read 45(x + 3), 50x, 45x + 135 = 50x and 5x = 135, giving x = 27.
void demonstrate(shell::ShellState& shell, const DistanceProblem& p) {
  show_rule(shell);
  shell::short_pause(shell);
  shell::print_at(shell, 13, 3, p.names.second + " distance: " + p.e[1]);
  pause_seconds_of(shell, 1);
  shell::print_at(shell, 15, 3, p.names.first + " distance: " + p.e[2]);
  pause_for_space_key(shell);
  // The first worked step prints at row 21 too, so the old message must go first.
  clear_message_band(shell);

  show_worked_step(shell, text::write_equation, shell::short_pause, 17, 8, p.e[3]);
  show_worked_step(shell, text::combine_like_terms, shell::pause, 19, 10, p.e[4]);

  // Written out instead of using show_worked_step, because the result belongs on the message row
  // and must stay there, while that helper clears the band at its end.
  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::short_pause(shell);
  shell::print_at(shell, 21, 23, p.e[5] + " hours");
}

// Expects e[6] to e[9], the copies of e[1] to e[4] without blanks. The last prompt already prints
// "x = ", so only the digits in TT are read there.
void with_help(shell::UnitProgram& program, const DistanceProblem& p) {
  shell::ShellState& shell = program.shell;
  show_rule(shell);
  shell::short_pause(shell);
  shell::print_at(shell, 13, 3, p.names.second + " distance: ");
  read_step_here(shell, p.e[6]);
  shell::print_at(shell, 15, 3, p.names.first + " distance: ");
  read_step_here(shell, p.e[7]);
  clear_message_band(shell);

  read_worked_step(shell, text::write_equation, shell::short_pause, p.e[8], 17, 8);
  read_worked_step(shell, text::combine_like_terms, shell::short_pause, p.e[9], 19, 10);

  shell::print_at(shell, 21, 3, std::string(lesson_text(text::solve_equation)) + " x = ");
  shell.position.problem_score = 0;
  const bool right = read_step_here(shell, p.TT);
  // The unit follows the read whether the answer was right or wrong, and praise waits until the
  // line is complete.
  shell.platform.display().print(" hours");
  if (right) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const DistanceProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  show_final_answer_texts(shell, 21, 12, 37);
  shell::print_at(shell, 16, 4, "It took ");
  const bool right = read_step_here(shell, p.TT);
  shell.platform.display().print(" hours.");
  // Removes the "final answer only" text at row 21; the pencil text at row 12 stays.
  clear_message_band(shell);
  if (right) {
    shell::show_praise(program);
  } else {
    shell::print_at(shell, 18, 4, std::string(lesson_text(text::correct_answer)) + " " + p.TT + " hours.");
  }
}

}  // namespace

shell::LessonScreens distance_lesson(const DistanceProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace problem_solving
