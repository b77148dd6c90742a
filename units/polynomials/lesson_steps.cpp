// Steps the Polynomials lessons share: messages, the strip cleared below an
// answer, the worked answer after a wrong final answer and the bars under
// the columns.
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

namespace {
constexpr int answer_message_column = 3;
constexpr int worked_answer_y = 149;
constexpr int final_answer_width = 35;
}  // namespace

void print_message(shell::ShellState& shell, int number, int row, int column, int width) {
  shell::print_wrapped_at(shell, row, column, width, message_text(shell.shared, number));
}

// The strip depends on the current lesson, so current_lesson must be set before any lesson calls
// this.
void clear_below_answer(shell::ShellState& shell) {
  const shell::Box strip = bottom_clear_strip(shell.position.current_lesson);
  shell::clear_strip(shell.platform, strip.x1, strip.y1, strip.x2, strip.y2);
}

void show_the_answer(shell::ShellState& shell, int row, const std::string& answer) {
  const std::string_view text = message_text(shell.shared, message::the_answer_is);
  shell::print_at(shell, row, answer_message_column, text);
  // "The answer is:" has 14 characters, so from column 3 the next column is 17 and the formula
  // starts at x 136. The text itself ends at x 128, which leaves a gap of one column.
  const int next_column = answer_message_column + static_cast<int>(text.size());
  shell::draw_formula(shell, answer, 8 * next_column, worked_answer_y);
}

void show_final_answer_instructions(shell::ShellState& shell) {
  print_message(shell, message::descending_order, 12, answer_message_column, final_answer_width);
  print_message(shell, message::pencil_and_paper, 20, answer_message_column, final_answer_width);
  print_message(shell, message::enter_final_answer, 15, answer_message_column, final_answer_width);
}

// The typed and the shown answer are separate because the combining lesson passes a text with "."
// fillers as `shown`, while the student types none.
void read_final_answer(shell::UnitProgram& program, const std::string& expected, int left_x, const std::string& shown) {
  shell::ShellState& shell = program.shell;
  show_final_answer_instructions(shell);
  shell.position.problem_score = 0;
  const int length = static_cast<int>(expected.size());
  const bool right = shell::read_glyph_step(shell, expected, left_x, 128, length + 1);
  // Comes before the outcome because the worked answer goes on row 20, which the pencil and paper
  // note occupies until then.
  clear_below_answer(shell);
  if (right)
    shell::show_praise(program);
  else
    show_the_answer(shell, 20, shown);
}

void draw_column_line(shell::ShellState& shell, int x, int y, int end_x) {
  // Converts an end position to a width: from x 90 with the pen at 190 the bar is 110 wide and
  // ends at 200. Callers pass the pen position left by the formula just drawn, so drawing anything
  // in between changes the length.
  shell::draw_rule(shell.platform, x, y, end_x + 10 - x, 1);
}

}  // namespace polynomials
