/*
 * Gives lesson steps one-call forms of the shell's text, formula and answer routines, which often
 * take their input from fields of ShellState. A helper fills the fields, runs the routine and, for
 * answers, returns the result it left in the state. The fields keep their values afterwards unless
 * the routine changes them, so a helper that sets only some of them goes on with what an earlier
 * call stored.
 */
#include "shell/lesson_screen.h"

#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/navigation.h"
#include "shell/text_layout.h"

namespace shell {

void print_at(platform::Platform& platform, int row, int column, std::string_view text) {
  platform.display().print_at(row, column, text);
}

void print_at(ShellState& shell, int row, int column, std::string_view text) {
  print_at(shell.platform, row, column, text);
}

// length must not be negative: the cast to an unsigned size would turn it into a huge count.
void blank_at(ShellState& shell, int row, int column, int length) {
  print_at(shell, row, column, std::string(static_cast<std::size_t>(length), ' '));
}

bool print_wrapped_at(platform::Platform& platform, TextLayout& text_layout, int row, int column, int width,
                      std::string_view text, int line_step) {
  text_layout.text_row = row;
  text_layout.text_column = column;
  text_layout.wrap_width = width;
  text_layout.line_step = line_step;
  text_layout.wrap_text = std::string(text);
  return print_wrapped(platform, text_layout);
}

bool print_wrapped_at(ShellState& shell, int row, int column, int width, std::string_view text, int line_step) {
  return print_wrapped_at(shell.platform, shell.text, row, column, width, text, line_step);
}

bool print_wrapped_from(ShellState& shell, int row, std::string_view text) {
  shell.text.text_row = row;
  shell.text.wrap_text = std::string(text);
  return print_wrapped(shell.platform, shell.text);
}

void print_centred_at(platform::Platform& platform, TextLayout& text_layout, int row, std::string_view text) {
  text_layout.text_row = row;
  text_layout.centred_text = std::string(text);
  print_centred(platform, text_layout);
}

void print_centred_at(ShellState& shell, int row, std::string_view text) {
  print_centred_at(shell.platform, shell.text, row, text);
}

void draw_formula(ShellState& shell, std::string_view text, int x, int y) {
  draw_glyph_text_at(shell, text, x, y);
  // Told after the drawing because pen_x is the right edge only once the formula is on the screen.
  shell.platform.read_aloud().formula_drawn(text, {.left_x = x, .right_x = shell.pen.pen_x, .top_y = y},
                                             &shell.platform.display().pixels());
}

void draw_formula_centred(ShellState& shell, std::string_view text, int centre_x, int y) {
  shell.pen.glyph_text = std::string(text);
  shell.pen.pen_y = y;
  // A centre of 0 means not centred to draw_glyph_text, so centre_x must not be 0. The routine
  // also sets this field back to 0, which is why the report below uses the parameter.
  shell.pen.glyph_centre_x = centre_x;
  draw_glyph_text(shell);
  shell.platform.read_aloud().formula_drawn(
      text, {.left_x = centred_start_x(text, centre_x), .right_x = shell.pen.pen_x, .top_y = y},
      &shell.platform.display().pixels());
}

void draw_formula_right_aligned(ShellState& shell, std::string_view text, int right_x, int y) {
  // A leading sign is narrower than a digit: "-12" is 10 + 2 * 12 = 34 pixels wide, so right_x 200
  // starts it at 166.
  draw_formula(shell, text, right_x - glyph_text_width(text), y);
}

// Half of 12 pixels for each character: four characters centred on 160 start at 136. It must match
// the start draw_glyph_text works out, or the reported left edge is wrong.
int centred_start_x(std::string_view text, int centre_x) { return centre_x - 6 * static_cast<int>(text.size()); }

bool read_glyph_step(ShellState& shell, std::string_view expected, int left_x, int pen_y, int max_length) {
  shell.answer.expected_answer = std::string(expected);
  shell.answer.answer_max_length = max_length;
  shell.answer.answer_left_x = left_x;
  shell.pen.pen_y = pen_y;
  read_glyph_answer(shell);
  return shell.answer.answer_right;
}

bool read_text_step(ShellState& shell, std::string_view expected, int row, int column, int max_length) {
  shell.answer.expected_answer = std::string(expected);
  shell.answer.answer_max_length = max_length;
  shell.text.saved_row = row;
  shell.text.saved_column = column;
  read_text_answer(shell);
  return shell.answer.answer_right;
}

void pause(ShellState& shell) { delay(shell.platform, shell.text); }

void short_pause(ShellState& shell) { half_delay(shell.platform); }

void pause_for_space(ShellState& shell, bool beep_on_other_keys) {
  pause_for_space_bar(shell.platform, shell.shared.images, beep_on_other_keys);
}

}  // namespace shell
