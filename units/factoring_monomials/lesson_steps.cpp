// What the lessons of the unit share: the answer field length, the lower
// panel cleared, and the worked screens and practice start of lessons 1
// and 2.
#include <algorithm>

#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/screen.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

// Supplies the screens that walk through a monomial problem row by row, plus small layout helpers.
// A WorkedRows table gives the text of each row and the callbacks around them; the demonstration
// draws rows whole, while the help screen draws a left side and then reads its answer from the
// student. Both go heading, rows, answer, and share the pen and text settings in the shell state.
void draw_worked_rows(shell::ShellState& shell, const MonomialProblem& p, const WorkedRows& rows, bool with_pauses) {
  for (int i = 1; i <= 3; ++i) {
    shell::draw_formula(shell, rows.left(p, i) + rows.answer(p, i), worked_row_x, worked_row_y(i));
    if (with_pauses && i < 3) shell::pause_for_space(shell);
  }
}

namespace {

void read_worked_rows(shell::ShellState& shell, const MonomialProblem& p, const WorkedRows& rows) {
  rows.show_heading(shell, p);
  for (int i = 1; i <= 3; ++i) {
    shell::draw_formula(shell, rows.left(p, i), worked_row_x, worked_row_y(i));
    const std::string answer = rows.answer(p, i);
    // The answer field starts where drawing the left side left the pen, so that drawing must come
    // first. The step's result is not used here.
    shell::read_glyph_step(shell, answer, shell.pen.pen_x, worked_row_y(i), length_plus_one(answer));
  }
  rows.show_answer(shell, p);
}

}  // namespace

shell::LessonScreens worked_rows_lesson(const MonomialProblem& problem, const WorkedRows& rows,
                                        void (*show_problem)(shell::ShellState&, const MonomialProblem&),
                                        void (*final_answer)(shell::UnitProgram&, const MonomialProblem&)) {
  // The lambdas copy this pointer, not the table, so the table must outlive the returned screens.
  const WorkedRows* worked = &rows;
  const auto demonstrate = [worked](shell::ShellState& shell, const MonomialProblem& p) {
    worked->show_heading(shell, p);
    draw_worked_rows(shell, p, *worked, true);
    worked->show_answer(shell, p);
  };
  const auto with_help = [worked](shell::ShellState& shell, const MonomialProblem& p) {
    read_worked_rows(shell, p, *worked);
  };
  return shell::lesson_screens(problem, show_problem, demonstrate, with_help, final_answer);
}

int length_plus_one(const std::string& text) { return static_cast<int>(text.size()) + 1; }

int x_after_heading(int column, std::string_view heading, int x) {
  // With column 3 and x 100, a 9-character heading gives 96, so x stays 100; 10 characters give
  // 104.
  return std::max(x, 8 * (column - 1 + static_cast<int>(heading.size())) + 8);
}

int column_before_formulas(int column, std::string_view heading, int x) {
  // For x 100 the heading may end in column 12: with column 4, 8 characters stay at 4 and 10 move
  // to 3. The clamp needs column to be at least 2.
  return std::clamp((x - 4) / 8 - static_cast<int>(heading.size()) + 1, 2, column);
}

void clear_lower_panel(shell::ShellState& shell) { shell::draw_panel(shell.platform, lower_panel); }

void begin_practice(shell::ShellState& shell) {
  shell::print_centred_at(shell, 13, lesson_text(shell.shared, text::alphabetize));
  // The wrapped prints below are passed only a row, so column and width must be set first.
  shell.text.text_column = 3;
  shell.text.wrap_width = 34;
  shell::print_wrapped_from(shell, 16, lesson_text(shell.shared, text::final_answer));
  shell::print_wrapped_from(shell, 20, lesson_text(shell.shared, text::pencil_and_paper));
  shell.position.problem_score = 0;
}

}  // namespace factoring_monomials
