/*
 * Gathers the settings a shell routine reads from the shared ShellState into one call: each helper
 * stores placement, text or expected answer there and then starts the routine. Text blocks go
 * through shell.text, formulas through shell.pen, and the two readers through shell.answer, from
 * which they return the verdict. The stored values stay behind after the call, so a later step may
 * rely on them or must overwrite them.
 */
#include "units/linear_equations/lesson_steps.h"

#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/text_layout.h"

namespace linear_equations {

void print_at(shell::ShellState& shell, int row, int column, std::string_view text) {
  shell.platform.display().print_at(row, column, text);
}

// A length of 0 prints nothing; a negative one would turn into a huge size, so callers must not
// pass it.
void blank_at(shell::ShellState& shell, int row, int column, int length) {
  print_at(shell, row, column, std::string(static_cast<std::size_t>(length), ' '));
}

void print_block(shell::ShellState& shell, int row, int column, int width, const std::string& text, int line_step) {
  shell.text.text_column = column;
  shell.text.wrap_width = width;
  shell.text.line_step = line_step;
  print_in_column(shell, row, text);
}

// Sets only the row and the text; column, width and line step are those of the last print_block or
// of the lesson itself.
void print_in_column(shell::ShellState& shell, int row, const std::string& text) {
  shell.text.text_row = row;
  shell.text.wrap_text = text;
  shell::print_wrapped(shell.platform, shell.text);
}

void draw_formula(shell::ShellState& shell, const std::string& text, int x, int y) {
  shell::draw_glyph_text_at(shell, text, x, y);
}

void draw_formula_centred(shell::ShellState& shell, const std::string& text, int centre_x, int y) {
  shell.pen.glyph_text = text;
  shell.pen.pen_y = y;
  shell.pen.glyph_centre_x = centre_x;
  shell::draw_glyph_text(shell);
}

void draw_formula_right_aligned(shell::ShellState& shell, const std::string& text, int right_x, int y) {
  draw_formula(shell, text, right_x - shell::glyph_text_width(text), y);
}

// Counts 12 pixels for each character, half of it to the left of the centre: "3x+5" centred on 126
// starts at 102. This is an estimate from the length, whereas right alignment measures the glyphs.
int centred_start_x(const std::string& text, int centre_x) {
  return centre_x - 6 * static_cast<int>(text.size());
}

bool read_glyph(shell::ShellState& shell, const std::string& expected, int max_length, int left_x, int y) {
  shell.answer.expected_answer = expected;
  shell.answer.answer_max_length = max_length;
  shell.answer.answer_left_x = left_x;
  shell.pen.pen_y = y;
  shell::read_glyph_answer(shell);
  return shell.answer.answer_right;
}

bool read_text_field(shell::ShellState& shell, const std::string& expected, int row, int last_column) {
  const int length = static_cast<int>(expected.size());
  shell.answer.expected_answer = expected;
  shell.answer.answer_max_length = length;
  shell.text.saved_row = row;
  // Places the field so that its last cell is last_column: 3 characters ending at column 16 start
  // at 14.
  shell.text.saved_column = last_column + 1 - length;
  shell::read_text_answer(shell);
  return shell.answer.answer_right;
}

}  // namespace linear_equations
