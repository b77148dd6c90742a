/*
 * Turns a two-number problem into pixel positions and paints its marks on the shell's number line.
 * line_positions maps the first term and the result to x coordinates and picks the direction; the
 * start dot, move bar, answer marker and distance bar read that one struct, so they agree with
 * each other. Heights and colours are constants here. show_move and draw_number_line_problem
 * combine these marks with printed text.
 */
#include "units/real_numbers/number_line.h"

#include "platform/raster/draw.h"
#include "shell/lesson_screen.h"

namespace real_numbers {

namespace {

using shell::number_line::Point;

void draw_dot(platform::Framebuffer& fb, int x, int y, int outline, int paint) {
  // The outline has to be closed before the fill, which spreads from the centre until it meets the
  // outline colour.
  platform::draw_circle(fb, x, y, 2, outline);
  platform::flood_fill(fb, x, y, paint, outline);
}

}  // namespace

LinePositions line_positions(const TwoNumberProblem& p) {
  LinePositions at;
  at.start_x = line_x(p.a);
  at.end_x = line_x(p.result());
  // Subtracting reverses the direction: +3 - -5 has b_sign -1, so the bar runs right (+1), from 3
  // to 8.
  at.bar_direction = p.adding() ? p.b_sign : -p.b_sign;
  return at;
}

void draw_number_line(platform::Display& display) {
  shell::number_line::draw_number_line(display, shell::number_line::ArrowheadFill::by_rows);
}

void draw_start_dot(platform::Framebuffer& fb, const LinePositions& at) { draw_dot(fb, at.start_x, 51, 1, 2); }

void draw_move_bar(platform::Framebuffer& fb, const LinePositions& at) {
  // For a move to the left the first x is larger than the second, so fill_box gets its corners in
  // descending x order.
  platform::fill_box(fb, at.start_x + 2 * at.bar_direction, 51, at.end_x, 52, 1);
}

void draw_answer_marker(platform::Framebuffer& fb, const LinePositions& at) {
  const int x1 = at.end_x;
  // Painted row by row, so that it comes out whole over the long ticks.
  using shell::number_line::ArrowheadFill;
  const std::array<Point, 3> corners{Point{x1, 62}, Point{x1 - 4, 66}, Point{x1 + 4, 66}};
  shell::number_line::draw_arrowhead(fb, {corners, 3, 2, ArrowheadFill::by_rows, {}});
  platform::draw_line(fb, x1, 65, x1, 70, 2);
}

void draw_zero_dot_outline(platform::Framebuffer& fb) { platform::draw_circle(fb, line_zero_x, 65, 2, 3); }

void fill_zero_dot(platform::Framebuffer& fb) { platform::flood_fill(fb, line_zero_x, 65, 2, 3); }

void draw_zero_dot(platform::Framebuffer& fb) {
  draw_zero_dot_outline(fb);
  fill_zero_dot(fb);
}

void draw_distance_bar(platform::Framebuffer& fb, const LinePositions& at) {
  platform::fill_box(fb, line_zero_x, 65, at.end_x, 66, 2);
}

void draw_absolute_value_bars(platform::Framebuffer& fb, int text_row) {
  const int top = text_row == 12 ? 86 : 102;
  const int bottom = text_row == 12 ? 96 : 111;
  // The x positions are fixed because a generated term is one sign and one digit. "+3 - -5" is 7
  // characters of 8 pixels from column 14, so it covers x 104 to 159, between the two bars.
  platform::fill_box(fb, 98, top, 99, bottom, 3);
  platform::fill_box(fb, 162, top, 163, bottom, 3);
}

void draw_problem_box(platform::Framebuffer& fb, bool tall) {
  const int bottom = tall ? 116 : 106;
  platform::draw_box(fb, 88, 77, 222, bottom, 2);
  platform::draw_box(fb, 89, 78, 221, bottom - 1, 2);
}

void draw_number_line_problem(shell::ShellState& state, const TwoNumberProblem& p, bool tall_box) {
  draw_number_line(state.platform.display());
  shell::print_at(state, 12, 14, two_number_problem_text(p));
  draw_problem_box(state.platform.display().pixels(), tall_box);
}

void show_move(shell::ShellState& state, const TwoNumberProblem& p, int row) {
  // Picks b or -b just as line_positions picks the bar's direction, so the sentence and the bar
  // agree.
  shell::print_at(state, row, 6, move_line(p, p.adding() ? p.b : p.neg_b, state.shared.language));
  shell::pause(state);
  draw_move_bar(state.platform.display().pixels(), line_positions(p));
}

}  // namespace real_numbers
