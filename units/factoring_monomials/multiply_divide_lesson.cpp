// Lesson 1, "Multiply/Divide Exponents": the product of two monomials in
// three letters (exponents added) or the quotient of the product by the
// second factor (exponents subtracted), shown as a fraction.
#include <algorithm>

#include "platform/raster/draw.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Row i of the rule worked letter by letter, up to and including "=":
// F1_i*F2_i= or P_i/F2_i=; its right side is worked_answer.
std::string worked_left(const MonomialProblem& p, int i) {
  return p.multiplies() ? p.factor_1_terms[at(i)] + "*" + p.factor_2_terms[at(i)] + "="
                        : p.product_terms[at(i)] + "/" + p.factor_2_terms[at(i)] + "=";
}
std::string worked_answer(const MonomialProblem& p, int i) {
  return p.multiplies() ? p.product_terms[at(i)] : p.factor_1_terms[at(i)];
}
std::string_view rule_text(const shell::ShellState& shell, const MonomialProblem& p) {
  return lesson_text(shell.shared, p.multiplies() ? text::multiply_rule : text::divide_rule);
}

void show_problem(shell::ShellState& shell, const MonomialProblem& p) {
  shell.answer.answer_ink = 2;
  const std::string_view multiply = lesson_text(shell.shared, text::multiply);
  if (p.multiplies()) {
    shell::print_at(shell, 7, 6, multiply);
  } else {
    shell::print_at(shell, 8, 6, lesson_text(shell.shared, text::divide));
  }
  shell.text.wrap_width = 32;
  shell.text.text_column = 7;
  shell.text.text_row = 17;
  shell.pen.pen_y = 42;
  if (p.multiplies()) {
    shell::draw_formula(shell, p.factor_1_text + "*" + p.factor_2_text, x_after_heading(6, multiply, 130), 42);
    return;
  }
  // The division as a fraction, its bar as long as the longer row.
  shell::draw_formula(shell, p.product_text, 110, 42);
  const int top_end = shell.pen.pen_x;
  shell::draw_formula(shell, p.factor_2_text, 110, 62);
  const int w = std::max(top_end, shell.pen.pen_x);
  platform::fill_box(shell.platform.display().pixels(), 105, 56, w + 5, 57, 2);
}

void show_rule_heading(shell::ShellState& shell, const MonomialProblem& p) {
  shell::print_wrapped_from(shell, 20, rule_text(shell, p));
  const std::string_view heading = lesson_text(shell.shared, p.multiplies() ? text::multiply : text::divide);
  shell::print_at(shell, 13, column_before_formulas(3, heading, worked_row_x), heading);
}

// Where the product goes after "The answer is:" on row 9.
int product_x(const shell::ShellState& shell) {
  return x_after_heading(6, lesson_text(shell.shared, text::answer_is), 160);
}

// The whole answer beside the problem.
void show_answer(shell::ShellState& shell, const MonomialProblem& p) {
  if (p.multiplies()) {
    shell::print_at(shell, 9, 6, lesson_text(shell.shared, text::answer_is));
    shell::draw_formula(shell, p.product_text, product_x(shell), 60);
  } else {
    shell::draw_formula(shell, "=" + p.factor_1_text, 170, 50);
  }
}

constexpr WorkedRows worked_rows{worked_left, worked_answer, show_rule_heading, show_answer};

void final_answer(shell::UnitProgram& program, const MonomialProblem& p) {
  shell::ShellState& shell = program.shell;
  begin_practice(shell);
  bool right = false;
  if (p.multiplies()) {
    shell::print_at(shell, 9, 6, lesson_text(shell.shared, text::answer_is));
    right = shell::read_glyph_step(shell, p.product_text, product_x(shell), 60, length_plus_one(p.product_text));
  } else {
    shell::draw_formula(shell, "=", 170, 50);
    right = shell::read_glyph_step(shell, p.factor_1_text, shell.pen.pen_x, 50, length_plus_one(p.factor_1_text));
  }
  clear_lower_panel(shell);
  if (right) {
    shell::show_praise(program);
    return;
  }
  shell::print_wrapped_from(shell, 20, rule_text(shell, p));
  draw_worked_rows(shell, p, worked_rows, false);
}

}  // namespace

shell::LessonScreens multiply_divide_lesson(const MonomialProblem& p) {
  // Every string of this lesson starts with a letter, "(" or "=", so the
  // renderer's carried modes never change what it shows.
  return worked_rows_lesson(p, worked_rows, show_problem, final_answer);
}

}  // namespace factoring_monomials
