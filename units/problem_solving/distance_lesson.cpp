// Lesson 2, "Distance Problems": a slower driver starts some hours ahead
// and a faster one catches up; both distances, d = r x t, are equal when
// the faster one has caught up.
#include <algorithm>

#include "shared/messages.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

constexpr std::string_view distance_rule = N_("d = r x t");
// Place 1 takes the driver's name and place 2 the distance. With help the text is split at place
// 2, so the student types the distance there.
constexpr std::string_view distance_of = N_("{1}'s distance: {2}");
constexpr std::string_view in_hours = N_("{1} hours");
constexpr std::string_view solved_in_hours = N_("Solve the equation: x = {1} hours");
constexpr std::string_view it_took = N_("It took {1} hours.");

void show_problem(shell::ShellState& shell, const DistanceProblem& p) {
  shell::print_wrapped_at(shell, 6, 4, 34, posed_text(p, shell.shared.language));
}

void show_rule(shell::ShellState& shell) {
  print_lesson_text(shell, 21, 3, text::define_variables);
  shell::print_centred_at(shell, 11, course::tr(shell.shared, distance_rule));
}

// Shows e[1] to e[5], the forms with blanks. The second name is the slower driver who left first,
// so e[1] carries the head start and e[2] is the faster driver's plain product.
void demonstrate(shell::ShellState& shell, const DistanceProblem& p) {
  show_rule(shell);
  shell::short_pause(shell);
  shell::print_at(shell, 13, 3, message(shell, distance_of, {p.names.short_second(), p.e[1]}));
  pause_seconds_of(shell, 1);
  shell::print_at(shell, 15, 3, message(shell, distance_of, {p.names.short_first(), p.e[2]}));
  pause_for_space_key(shell);
  clear_message_band(shell);

  show_worked_step(shell, text::write_equation, shell::short_pause, 17, 8, p.e[3]);
  show_worked_step(shell, text::combine_like_terms, shell::pause, 19, 10, p.e[4]);

  print_lesson_text(shell, 21, 3, text::solve_equation);
  shell::short_pause(shell);
  // Column 23, or one blank past a longer (translated) instruction.
  const auto instruction_length = static_cast<int>(lesson_text(shell.shared, text::solve_equation).size());
  // An instruction of up to 19 characters leaves the solution at column 23; one of 25 moves it to
  // 3 + 25 + 1 = 29.
  shell::print_at(shell, 21, std::max(23, 3 + instruction_length + 1), message(shell, in_hours, {p.e[5]}));
}

// Expects e[6] to e[9], the blank-free twins of what the demonstration prints. The last step asks
// for TT and not e[10], since "x =" is already on the screen.
void with_help(shell::UnitProgram& program, const DistanceProblem& p) {
  shell::ShellState& shell = program.shell;
  show_rule(shell);
  shell::short_pause(shell);
  print_before_answer(shell, 13, 3, distance_of, 2, {p.names.short_second()});
  read_step_here(shell, p.e[6]);
  print_before_answer(shell, 15, 3, distance_of, 2, {p.names.short_first()});
  read_step_here(shell, p.e[7]);
  clear_message_band(shell);

  read_worked_step(shell, text::write_equation, shell::short_pause, p.e[8], 17, 8);
  read_worked_step(shell, text::combine_like_terms, shell::short_pause, p.e[9], 19, 10);

  print_before_answer(shell, 21, 3, solved_in_hours, 1);
  // Reset just before the last reading, so nothing from the four earlier steps stays in the score;
  // the praise hangs on this one answer.
  shell.position.problem_score = 0;
  const bool right = read_step_here(shell, p.TT);
  // Prints at the text cursor, so it has to follow the reading before anything else moves the
  // cursor.
  print_after_answer(shell, solved_in_hours, 1);
  if (right) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const DistanceProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  show_final_answer_texts(shell, 21, 12, 37);
  print_before_answer(shell, 16, 4, it_took, 1);
  const bool right = read_step_here(shell, p.TT);
  print_after_answer(shell, it_took, 1);
  clear_message_band(shell);
  if (right) {
    shell::show_praise(program);
  } else {
    // Row 18 lies above the message band, so the correct answer stands clear of the row just
    // wiped.
    shell::print_at(shell, 18, 4, course::format_message(lesson_text(shell.shared, text::correct_answer), {p.TT}));
  }
}

}  // namespace

// The order is fixed: problem, demonstration, help, final answer. The last two take the whole
// program because praise needs it; the first two need only the shell.
shell::LessonScreens distance_lesson(const DistanceProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace problem_solving
