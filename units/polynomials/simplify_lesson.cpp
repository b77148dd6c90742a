// Lesson 1, "Simplify Polynomials": six shuffled terms in three powers of
// one letter, grouped by descending exponent and combined.
#include "shared/messages.h"
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

namespace {

constexpr int message_column = 3;
constexpr int worked_width = 33;
constexpr int work_centre_x = 160;

// Gives the x at which the whole expected answer, not what has been typed so far, sits centred on
// work_centre_x. Both typing modes start there, so the entry does not shift as it grows.
int answer_left_x(const std::string& answer) { return shell::centred_start_x(answer, work_centre_x); }

// Ink and text column are set again for each problem because the mode functions print and read
// after this one. The keyboard is drained last, so keys pressed during the drawing do not reach
// the first wait or entry.
void show_problem(shell::UnitProgram& program, const SimplifyProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 1;
  shell.text.text_column = message_column;
  shell::print_at(shell, 6, 5, course::tr(shell.shared, "Simplify:"));
  shell::draw_formula_centred(shell, p.problem_text, 165, 56);
  shell::drain_keyboard(shell.platform);
}

void show_grouped(shell::ShellState& shell, const SimplifyProblem& p) {
  print_message(shell, message::descending_order, 12, message_column, worked_width);
  shell::draw_formula_centred(shell, p.grouped_text, work_centre_x, 110);
  shell::pause(shell);
}

// The space key separates the two stages: the grouped terms stay alone on the screen until the
// student moves on, and only then does the combined answer appear.
void demonstrate(shell::UnitProgram& program, const SimplifyProblem& p) {
  shell::ShellState& shell = program.shell;
  show_grouped(shell, p);
  shell::pause_for_space(shell);
  print_message(shell, message::combine_like_terms, 17, message_column, worked_width);
  shell::short_pause(shell);
  shell::draw_formula_centred(shell, p.answer_text, work_centre_x, 148);
}

void with_help(shell::UnitProgram& program, const SimplifyProblem& p) {
  shell::ShellState& shell = program.shell;
  shell::short_pause(shell);
  show_grouped(shell, p);
  print_message(shell, message::combine_like_terms, 17, message_column, worked_width);
  shell.position.problem_score = 0;
  // The reader gets one more than the answer's length: for 2x5-2x2+7x, ten characters, it is
  // passed 11. Praise depends on this single entry.
  const int length = static_cast<int>(p.answer_text.size());
  if (shell::read_glyph_step(shell, p.answer_text, answer_left_x(p.answer_text), 143, length + 1))
    shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const SimplifyProblem& p) {
  read_final_answer(program, p.answer_text, answer_left_x(p.answer_text), p.answer_text);
}

}  // namespace

shell::LessonScreens simplify_lesson(const SimplifyProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace polynomials
