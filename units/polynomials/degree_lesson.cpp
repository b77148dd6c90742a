// Lesson 4, "Degree of a Monomial": the exponents of a monomial in three
// letters added up.
#include <algorithm>

#include "shared/messages.h"
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

namespace {

constexpr int text_column = 4;
constexpr int sum_x = 100;

std::string degree_sentence(const shell::ShellState& shell, const DegreeProblem& p) {
  return course::format_message(course::tr(shell.shared, "The degree of this monomial is {1}."), {p.degree_text});
}

// Puts up what all modes have in common: the heading, the monomial and the definition of a degree.
// Draining the keyboard last keeps keys pressed earlier out of the answer.
void show_problem(shell::UnitProgram& program, const DegreeProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 2;
  shell::print_at(shell, 6, text_column, message_text(shell.shared, message::find_the_degree));
  shell::draw_formula_centred(shell, p.monomial_text, 155, 56);
  print_message(shell, message::degree_definition, 12, text_column, 35);
  shell::drain_keyboard(shell.platform);
}

// Both worked modes: the exponents added (drawn, or typed and corrected),
// then the degree in words unless the typed sum was praised.
void add_exponents(shell::UnitProgram& program, const DegreeProblem& p) {
  shell::ShellState& shell = program.shell;
  shell::pause(shell);
  shell::print_at(shell, 20, text_column, message_text(shell.shared, message::add_the_exponents));
  // Mode 1 draws the whole sum, such as "2+1+3=6", and waits for the space bar; mode 2 has the
  // student type that same text, with the "=" and the total.
  if (shell.position.current_mode == 1) {
    shell::draw_formula(shell, p.sum_text, sum_x, 125);
    shell::pause_for_space(shell);
    clear_below_answer(shell);
  } else {
    shell.position.problem_score = 0;
    const int length = static_cast<int>(p.sum_text.size());
    const bool right = shell::read_glyph_step(shell, p.sum_text, sum_x, 125, length + 1);
    // Clears before anything else is printed, because the degree sentence goes on row 20, where
    // the instruction to add the exponents was put.
    clear_below_answer(shell);
    if (right) {
      clear_below_answer(shell);
      shell::show_praise(program);
      return;
    }
  }
  // Reached after the demonstration and after a wrong sum; a right sum has already returned with
  // its praise.
  shell::print_at(shell, 20, text_column, degree_sentence(shell, p));
}

// Asks for the degree alone. A wrong answer is followed by the full sum of the exponents and the
// degree in words, so the student sees where the number comes from.
void final_answer(shell::UnitProgram& program, const DegreeProblem& p) {
  shell::ShellState& shell = program.shell;
  // Replaces the ink 2 that show_problem set.
  shell.answer.answer_ink = 1;
  const std::string_view instruction = message_text(shell.shared, message::enter_final_answer);
  shell::print_at(shell, 16, text_column, instruction);
  shell.position.problem_score = 0;
  const int length = static_cast<int>(p.degree_text.size());
  // At x 213, or 5 pixels past a longer (translated) instruction.
  const int instruction_end_x = 8 * (text_column - 1 + static_cast<int>(instruction.size()));
  // Columns are 8 pixels wide. An instruction of 23 characters ends at 8 * (4 - 1 + 23) = 208, and
  // 208 + 5 is exactly 213, so only a longer one moves the answer: 30 characters end at 264 and
  // put it at 269.
  const int answer_x = std::max(213, instruction_end_x + 5);
  const bool right = shell::read_glyph_step(shell, p.degree_text, answer_x, 117, length + 1);
  clear_below_answer(shell);
  if (right) {
    shell::show_praise(program);
  } else {
    shell::draw_formula(shell, p.sum_text, sum_x, 135);
    shell::print_at(shell, 21, text_column, degree_sentence(shell, p));
  }
}

}  // namespace

// add_exponents is passed for both worked modes and tells them apart by current_mode. The problem
// is held by reference, so it must outlive the screens.
shell::LessonScreens degree_lesson(const DegreeProblem& p) {
  return shell::lesson_screens(p, show_problem, add_exponents, add_exponents, final_answer);
}

}  // namespace polynomials
