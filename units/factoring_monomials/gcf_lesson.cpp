// Lesson 4, "Finding the GCF": the greatest common factor N1·L^N6 of a
// three-term polynomial in one letter, found from the coefficients and the
// lowest power, and factored out of the polynomial.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/text_layout.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

namespace {

struct Point {
  int x = 0;
  int y = 0;
};

// Glyphs that follow printed text start one character cell past the text
// cursor, on the text's row: x = 8 column, y = 8 (row - 1) - 3.
Point glyph_point_after_text(shell::ShellState& shell) {
  shell::save_cursor(shell.platform, shell.text);
  return {8 * shell.text.saved_column, 8 * (shell.text.saved_row - 1) - 3};
}

// A lesson text whose place {1} is drawn as glyphs: the words before it
// (their closing blank left to the glyphs' own gap) and after it.
std::string_view words_before_glyphs(const shell::ShellState& shell, int number) {
  std::string_view before = course::split_at_place(lesson_text(shell.shared, number), 1).before;
  while (before.ends_with(' ')) before.remove_suffix(1);
  return before;
}
std::string_view words_after_glyphs(const shell::ShellState& shell, int number) {
  return course::split_at_place(lesson_text(shell.shared, number), 1).after;
}

// The end of text `number` (its "." in English) after the glyphs of its
// place, printed on the text's row `gap` pixels past the glyphs' end (16
// after a letter, 10 after a GCF).
void print_full_stop(shell::ShellState& shell, int row, int gap, int number) {
  shell::print_at(shell, row, (shell.pen.pen_x + gap) / 8, words_after_glyphs(shell, number));
}
constexpr int gap_after_letter = 16;
constexpr int gap_after_gcf = 10;

void show_problem(shell::ShellState& shell, const GcfProblem& p) {
  shell.answer.answer_ink = 1;
  shell.text.wrap_width = 33;
  shell.text.text_column = 4;
  shell::print_at(shell, 6, 4, course::tr(shell.shared, find_gcf_heading));
  shell::draw_formula(shell, p.gcf_polynomial, 100, 58);
}

void show_coefficient_heading(shell::ShellState& shell) {
  shell::print_wrapped_at(shell, 13, 3, 35, lesson_text(shell.shared, text::gcf_of_coefficients));
}

void show_power_heading(shell::ShellState& shell, const GcfProblem& p) {
  constexpr int row = 18;
  shell::print_at(shell, row, 3, words_before_glyphs(shell, text::highest_power_of));
  const Point at = glyph_point_after_text(shell);
  shell::draw_formula(shell, p.letter(), at.x, at.y);
  print_full_stop(shell, row, gap_after_letter, text::highest_power_of);
}

// "The Greatest Common Factor is" from (row, 6) in lines of 28, double
// spaced ("is" two rows down); returns where the GCF after it starts.
Point show_gcf_sentence(shell::ShellState& shell, int row) {
  shell::print_wrapped_at(shell, row, 6, 28, words_before_glyphs(shell, text::gcf_is), 2);
  return glyph_point_after_text(shell);
}

void demonstrate(shell::ShellState& shell, const GcfProblem& p) {
  show_coefficient_heading(shell);
  shell::draw_formula(shell, plain_text(p.N1) + "(" + p.reduced_polynomial + ")", 80, 115);
  shell::pause_for_space(shell);
  show_power_heading(shell, p);
  shell::draw_formula(shell, p.letter() + p.T6 + "(" + p.gcf_quotient + ")", 80, 150);
  shell::pause_for_space(shell);
  shell::draw_panel(shell.platform, upper_panel);
  const Point at = show_gcf_sentence(shell, 7);
  shell::draw_formula(shell, p.gcf_text, at.x, at.y);
  print_full_stop(shell, shell.text.saved_row, gap_after_gcf, text::gcf_is);
}

void with_help(shell::ShellState& shell, const GcfProblem& p) {
  show_coefficient_heading(shell);
  const std::string n1 = plain_text(p.N1);
  shell::read_glyph_step(shell, n1, 80, 115, length_plus_one(n1));
  shell::draw_formula(shell, "(" + p.reduced_polynomial + ")", shell.pen.pen_x, 115);
  show_power_heading(shell, p);
  const std::string power = p.letter() + p.T6;
  shell.pen.superscript = true;
  shell::read_glyph_step(shell, power, 80, 150, length_plus_one(power));
  shell::draw_formula(shell, "(" + p.gcf_quotient + ")", shell.pen.pen_x, 150);
  shell::draw_panel(shell.platform, upper_panel);
  const Point at = show_gcf_sentence(shell, 7);
  const int row = shell.text.saved_row;
  shell::read_glyph_step(shell, p.gcf_text, at.x, at.y, length_plus_one(p.gcf_text));
  print_full_stop(shell, row, gap_after_gcf, text::gcf_is);
}

void final_answer(shell::UnitProgram& program, const GcfProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  const Point at = show_gcf_sentence(shell, 13);
  const bool right = shell::read_glyph_step(shell, p.gcf_text, at.x, at.y, length_plus_one(p.gcf_text));
  if (right) {
    shell::show_praise(program);
    return;
  }
  shell::print_wrapped_at(shell, 18, 6, 35, lesson_text(shell.shared, text::answer_is));
  const Point answer_at = glyph_point_after_text(shell);
  shell::draw_formula(shell, p.gcf_text, answer_at.x, answer_at.y);
}

}  // namespace

shell::LessonScreens gcf_lesson(const GcfProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace factoring_monomials
