// The marks lessons 1 and 4 draw on the shell's number line and the screen
// steps both lessons take on it. Every position a problem uses lies in
// -14..14.
#pragma once

#include "platform/raster/text.h"
#include "shell/number_line.h"
#include "shell/shell_state.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {

using shell::number_line::first_tick_x;
using shell::number_line::last_tick_x;
inline constexpr int line_zero_x = shell::number_line::zero_x;
constexpr int line_x(int value) { return shell::number_line::value_x(value); }

// Where the marks of a problem go: start x0 = the first term, end x1 the
// result, and the direction the move bar is drawn in (+1 right, -1 left).
struct LinePositions {
  int start_x = line_zero_x;
  int end_x = line_zero_x;
  int bar_direction = 1;
};
LinePositions line_positions(const TwoNumberProblem& p);

// The shell's number line with this unit's arrowheads (painted row by row).
void draw_number_line(platform::Display& display);

void draw_start_dot(platform::Framebuffer& fb, const LinePositions& at);
// From 2 pixels past the start dot, on the side the move goes to, to x1.
void draw_move_bar(platform::Framebuffer& fb, const LinePositions& at);
// The upward triangle under the end position, with its stem.
void draw_answer_marker(platform::Framebuffer& fb, const LinePositions& at);

// Lesson 4: the dot at 0 (outline and fill separately, as mode 2 draws them
// apart), the bar from 0 to the end position, and the absolute-value bars
// around the problem on row 12 or the rewritten problem on row 14.
void draw_zero_dot_outline(platform::Framebuffer& fb);
void fill_zero_dot(platform::Framebuffer& fb);
void draw_zero_dot(platform::Framebuffer& fb);
void draw_distance_bar(platform::Framebuffer& fb, const LinePositions& at);
void draw_absolute_value_bars(platform::Framebuffer& fb, int text_row);

// The two-pixel problem box around row 12 (and row 14 when `tall`).
void draw_problem_box(platform::Framebuffer& fb, bool tall);

// What lessons 1 and 4 show first: the number line, the problem text on
// row 12 and the problem box (reaching down around row 14 when `tall_box`).
void draw_number_line_problem(shell::ShellState& state, const TwoNumberProblem& p, bool tall_box);
// The move of lessons 1 and 4: "Move +3. (To the right)" on `row` (the move
// by b, or by -b for a subtraction), the standard pause, then the move bar.
void show_move(shell::ShellState& state, const TwoNumberProblem& p, int row);

}  // namespace real_numbers
