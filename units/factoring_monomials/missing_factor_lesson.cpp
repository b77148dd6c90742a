// Lesson 3, "Missing Factors": (known factor)( gap )= full product. The
// missing factor is found by dividing the coefficients, then the powers of
// each letter, and is built up piece by piece inside the gap of the
// problem line.
#include <memory>

#include "platform/raster/draw.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int problem_line_y = 65;

// The gap of the problem line: where it starts and where its next piece
// goes. Lives for one problem, from the opening screen to the last piece.
struct Gap {
  int start_x = 0;
  int pen_x = 0;
};

struct Screens {
  const MonomialProblem& problem;
  Gap gap;
};

// The glyph cursor of the gap: the bar (x, 75)-(x + 8, 76).
void draw_gap_cursor(shell::ShellState& shell, int x, int colour) {
  platform::fill_box(shell.platform.display().pixels(), x, 75, x + 8, 76, colour);
}

void fill_gap(shell::ShellState& shell, Gap& gap, const std::string& piece, bool with_cursor) {
  draw_gap_cursor(shell, gap.pen_x, 0);
  shell::draw_formula(shell, piece, gap.pen_x, problem_line_y);
  gap.pen_x = shell.pen.pen_x;
  if (with_cursor) draw_gap_cursor(shell, gap.pen_x, shell.answer.answer_ink);
}

void show_problem(shell::ShellState& shell, Screens& s) {
  const MonomialProblem& p = s.problem;
  shell.answer.answer_ink = 2;
  shell.text.wrap_width = 35;
  shell.text.text_column = 5;
  shell::print_at(shell, 6, 5, lesson_text(shell.shared, text::find_missing_factor));
  shell::draw_formula(shell, "(" + p.known_factor_text + ")(", 30, problem_line_y);
  const int g = shell.pen.pen_x;
  // The gap is g - 55 pixels wide, about as wide as the known factor.
  shell::draw_formula(shell, ")=" + p.full_product_text, 2 * g - 55, problem_line_y);
  draw_gap_cursor(shell, g, 2);
  s.gap = {g, g};
}

void show_coefficient_heading(shell::ShellState& shell, const MonomialProblem& p) {
  shell.text.wrap_width = 33;
  shell.text.text_column = 6;
  const std::string_view divide_by = lesson_text(shell.shared, text::divide_coefficients_by);
  shell::print_wrapped_from(shell, 13, course::format_message(divide_by, {p.T2}));
}

void show_powers_heading(shell::ShellState& shell) {
  shell::print_wrapped_from(shell, 20, lesson_text(shell.shared, text::divide_rule));
  shell::print_at(shell, 13, 3, lesson_text(shell.shared, text::divide));
}

std::string power_row_left(const MonomialProblem& p, int i) {
  return p.product_terms[at(i)] + "/" + p.factor_2_terms[at(i)] + "=";
}
constexpr int power_row_y(int i) { return 98 + 18 * (i - 1); }

void demonstrate(shell::ShellState& shell, Screens& s) {
  const MonomialProblem& p = s.problem;
  show_coefficient_heading(shell, p);
  shell::draw_formula(shell, p.T3 + "/" + p.T2 + "=" + p.T1, 120, 120);
  shell.pen.superscript = false;
  fill_gap(shell, s.gap, p.T1, true);
  shell::pause_for_space(shell);
  clear_lower_panel(shell);
  show_powers_heading(shell);
  for (int i = 1; i <= 3; ++i) {
    shell::draw_formula(shell, power_row_left(p, i) + p.factor_1_terms[at(i)], 110, power_row_y(i));
    fill_gap(shell, s.gap, p.factor_1_terms[at(i)], i < 3);
    if (i < 3) shell::pause_for_space(shell);
  }
}

void with_help(shell::ShellState& shell, Screens& s) {
  const MonomialProblem& p = s.problem;
  show_coefficient_heading(shell, p);
  shell::draw_formula(shell, p.T3 + "/" + p.T2 + "=", 120, 120);
  // Right or wrong (then corrected), the coefficient goes into the gap.
  // Only the value: a "(" that the correction may put in front of it would
  // make the gap 8 pixels too narrow and double the problem's parenthesis.
  shell::read_glyph_step(shell, p.T1, shell.pen.pen_x, 120, length_plus_one(p.T1));
  shell.pen.superscript = false;
  fill_gap(shell, s.gap, p.T1, true);
  shell::pause(shell);
  clear_lower_panel(shell);
  show_powers_heading(shell);
  for (int i = 1; i <= 3; ++i) {
    shell::draw_formula(shell, power_row_left(p, i), 110, power_row_y(i));
    const std::string& answer = p.factor_1_terms[at(i)];
    shell::read_glyph_step(shell, answer, shell.pen.pen_x, power_row_y(i), static_cast<int>(answer.size()));
    fill_gap(shell, s.gap, answer, i < 3);
  }
}

void final_answer(shell::UnitProgram& program, Screens& s) {
  shell::ShellState& shell = program.shell;
  const MonomialProblem& p = s.problem;
  draw_gap_cursor(shell, s.gap.pen_x, 0);
  shell.text.text_column = 3;
  shell.text.wrap_width = 35;
  shell::print_wrapped_from(shell, 20, lesson_text(shell.shared, text::pencil_and_paper));
  shell::print_wrapped_from(shell, 13, lesson_text(shell.shared, text::find_missing_factor));
  shell::print_wrapped_from(shell, 15, lesson_text(shell.shared, text::alphabetize));
  shell.position.problem_score = 0;
  const bool right =
      shell::read_glyph_step(shell, p.missing_factor_text, 120, 125, length_plus_one(p.missing_factor_text));
  shell::clear_strip(shell.platform, 15, 152, 292, 172);
  if (right) {
    shell::show_praise(program);
  } else {
    const std::string_view answer_is = lesson_text(shell.shared, text::answer_is);
    shell::print_at(shell, 20, 3, answer_is);
    shell::draw_formula(shell, p.missing_factor_text, x_after_heading(3, answer_is, 140), 150);
    shell::pause(shell);
  }
  shell.pen.superscript = false;
  shell::draw_formula(shell, p.missing_factor_text, s.gap.start_x, problem_line_y);
}

}  // namespace

shell::LessonScreens missing_factor_lesson(const MonomialProblem& p) {
  // The screens of one problem share the gap of its problem line.
  return shell::shared_lesson_screens(std::make_shared<Screens>(Screens{p, {}}), show_problem, demonstrate, with_help,
                                      final_answer);
}

}  // namespace factoring_monomials
