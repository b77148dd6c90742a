// Lesson 3, "Multiplying Polynomials": (L + a)(L + b) written in columns,
// multiplied by L and by b in two partial products, which are added.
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

constexpr int message_column = 3;
constexpr int worked_width = 20;
constexpr int column_x = 185;
// The second partial product starts one column (12 pixels) to the right,
// under the first one's L term.
constexpr int shifted_column_x = 197;
constexpr int line_x = 170;
constexpr int heading_column = 4;
constexpr int problem_centre_x = 180;
constexpr int heading_gap = 6;  // pixels between the heading and the problem

void show_problem(shell::UnitProgram& program, const MultiplyProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 2;
  shell.text.text_column = message_column;
  const std::string_view heading = message_text(shell.shared, message::multiply);
  shell::print_at(shell, 7, heading_column, heading);
  // Centred by its length with the fillers, which take no room across, and
  // moved right where a longer heading would reach it.
  const int heading_end_x = 8 * (heading_column - 1 + static_cast<int>(heading.size()));
  const int overlap = heading_end_x + heading_gap - shell::centred_start_x(p.problem_text, problem_centre_x);
  shell::draw_formula_centred(shell, p.problem_text, problem_centre_x + std::max(0, overlap), 46);
  shell::drain_keyboard(shell.platform);
}

// The two factors in columns with the multiplication line under them.
void write_vertically(shell::ShellState& shell, const MultiplyProblem& p) {
  print_message(shell, message::write_vertically, 12, message_column, worked_width);
  shell::draw_formula(shell, p.first_factor, column_x, 90);
  shell::draw_formula(shell, p.second_factor, column_x, 104);
  draw_column_line(shell, line_x, 116, shell.pen.pen_x);
}

void print_text(shell::ShellState& shell, int row, std::string_view text) {
  shell::print_wrapped_at(shell, row, message_column, worked_width, text);
}

// The caption of partial product 1 or 2 in the course's language.
void print_caption(shell::ShellState& shell, int row, const MultiplyProblem& p, int partial) {
  print_text(shell, row, partial_caption(course::tr(shell.shared, partial_caption_pattern), p, partial));
}

void print_now_add(shell::ShellState& shell) { print_text(shell, 20, course::tr(shell.shared, "Now add!")); }

void demonstrate(shell::UnitProgram& program, const MultiplyProblem& p) {
  shell::ShellState& shell = program.shell;
  write_vertically(shell, p);
  shell::pause_for_space(shell);
  print_caption(shell, 16, p, 1);
  shell::draw_formula(shell, p.first_partial_aligned, column_x, 121);
  shell::pause_for_space(shell);
  print_caption(shell, 18, p, 2);
  shell::draw_formula(shell, p.second_partial_aligned, shifted_column_x, 135);
  const int second_end = shell.pen.pen_x;
  shell::pause_for_space(shell);
  draw_column_line(shell, line_x, 147, second_end);
  print_now_add(shell);
  shell::draw_formula(shell, p.product_aligned, column_x, 153);
}

// One typed step; a wrong one is corrected with its aligned form.
bool read_step(shell::ShellState& shell, const std::string& typed, const std::string& aligned,
               int left_x, int pen_y) {
  shell.answer.correction_text = aligned;
  return shell::read_glyph_step(shell, typed, left_x, pen_y, static_cast<int>(typed.size()));
}

void with_help(shell::UnitProgram& program, const MultiplyProblem& p) {
  shell::ShellState& shell = program.shell;
  write_vertically(shell, p);
  print_caption(shell, 16, p, 1);
  read_step(shell, p.first_partial_text, p.first_partial_aligned, column_x, 121);
  print_caption(shell, 18, p, 2);
  read_step(shell, p.second_partial_text, p.second_partial_aligned, shifted_column_x, 138);
  draw_column_line(shell, line_x, 151, shell.pen.pen_x);
  print_now_add(shell);
  // Only the product decides the praise.
  shell.position.problem_score = 0;
  if (read_step(shell, p.product_text, p.product_aligned, column_x, 157)) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const MultiplyProblem& p) {
  program.shell.answer.answer_ink = 1;
  read_final_answer(program, p.product_text, 100, p.product_text);
}

}  // namespace

shell::LessonScreens multiply_lesson(const MultiplyProblem& p) {
  // The worked screens write the problem in columns.
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer, shell::modes(1, 2));
}

}  // namespace polynomials
