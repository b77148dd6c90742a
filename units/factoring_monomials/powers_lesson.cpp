// Lesson 2, "Powers of Exponents": a monomial in parentheses raised to a
// power, simplified by multiplying each exponent by the power.
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Row i worked on its own letter, up to and including "=": (F1_i)power=.
// The power stays raised: the letter inside left the exponent mode on.
std::string worked_left(const MonomialProblem& p, int i) {
  return "(" + p.factor_1_terms[at(i)] + ")" + plain_text(p.power) + "=";
}
std::string worked_answer(const MonomialProblem& p, int i) { return p.power_terms[at(i)]; }

void show_problem(shell::ShellState& shell, const MonomialProblem& p) {
  shell.answer.answer_ink = 2;
  const std::string_view simplify = lesson_text(shell.shared, text::simplify);
  shell::print_at(shell, 7, 6, simplify);
  shell.text.wrap_width = 32;
  shell.text.text_column = 7;
  shell.text.text_row = 17;
  shell::draw_formula(shell, p.power_problem, x_after_heading(6, simplify, 120), 46);
}

void show_rule_heading(shell::ShellState& shell, const MonomialProblem& /*p*/) {
  shell::print_wrapped_from(shell, 20, lesson_text(shell.shared, text::power_rule));
  const std::string_view simplify = lesson_text(shell.shared, text::simplify);
  shell::print_at(shell, 13, column_before_formulas(4, simplify, worked_row_x), simplify);
}

// Where the answer goes after "The answer is:" on row 10.
int answer_x(const shell::ShellState& shell) {
  return x_after_heading(6, lesson_text(shell.shared, text::answer_is), 160);
}

void show_answer(shell::ShellState& shell, const MonomialProblem& p) {
  shell::print_at(shell, 10, 6, lesson_text(shell.shared, text::answer_is));
  shell::draw_formula(shell, p.power_answer, answer_x(shell), 68);
}

constexpr WorkedRows worked_rows{worked_left, worked_answer, show_rule_heading, show_answer};

void final_answer(shell::UnitProgram& program, const MonomialProblem& p) {
  shell::ShellState& shell = program.shell;
  begin_practice(shell);
  shell::print_at(shell, 10, 6, lesson_text(shell.shared, text::answer_is));
  const bool right =
      shell::read_glyph_step(shell, p.power_answer, answer_x(shell), 68, length_plus_one(p.power_answer));
  clear_lower_panel(shell);
  if (right) {
    shell::show_praise(program);
    return;
  }
  shell::print_wrapped_at(shell, 20, 7, 34, lesson_text(shell.shared, text::power_rule));
  draw_worked_rows(shell, p, worked_rows, false);
}

}  // namespace

shell::LessonScreens powers_lesson(const MonomialProblem& p) {
  return worked_rows_lesson(p, worked_rows, show_problem, final_answer);
}

}  // namespace factoring_monomials
