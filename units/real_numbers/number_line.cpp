#include "units/real_numbers/number_line.h"

#include <algorithm>

#include "platform/raster/draw.h"
#include "shell/lesson_screen.h"

namespace real_numbers {

namespace {

// A triangle outlined in `outline` whose inside is painted `paint`. The
// inside is filled row by row rather than flooded, so marks drawn over
// ticks and bars of the same colour always come out whole.
void draw_filled_triangle(platform::Framebuffer& fb, int ax, int ay, int bx, int by, int cx, int cy, int outline,
                          int paint) {
  auto edge_x = [](int x1, int y1, int x2, int y2, int y) {
    return x1 + (x2 - x1) * (y - y1) / static_cast<double>(y2 - y1);
  };
  const int top = std::min({ay, by, cy});
  const int bottom = std::max({ay, by, cy});
  const int xs[3] = {ax, bx, cx};
  const int ys[3] = {ay, by, cy};
  for (int y = top; y <= bottom; ++y) {
    double left = 1e9;
    double right = -1e9;
    for (int e = 0; e < 3; ++e) {
      const int x1 = xs[e], y1 = ys[e], x2 = xs[(e + 1) % 3], y2 = ys[(e + 1) % 3];
      if (y1 == y2) {
        if (y == y1) {
          left = std::min({left, double(x1), double(x2)});
          right = std::max({right, double(x1), double(x2)});
        }
        continue;
      }
      if (y < std::min(y1, y2) || y > std::max(y1, y2)) continue;
      const double x = edge_x(x1, y1, x2, y2, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left <= right) platform::fill_box(fb, static_cast<int>(left), y, static_cast<int>(right), y, paint);
  }
  platform::draw_line(fb, ax, ay, bx, by, outline);
  platform::draw_line(fb, bx, by, cx, cy, outline);
  platform::draw_line(fb, cx, cy, ax, ay, outline);
}

void draw_dot(platform::Framebuffer& fb, int x, int y, int outline, int paint) {
  platform::draw_circle(fb, x, y, 2, outline);
  platform::flood_fill(fb, x, y, paint, outline);
}

}  // namespace

LinePositions line_positions(const TwoNumberProblem& p) {
  LinePositions at;
  at.start_x = line_x(p.a);
  at.end_x = line_x(p.result());
  at.bar_direction = p.adding() ? p.b_sign : -p.b_sign;
  return at;
}

void draw_number_line(platform::Display& display) {
  auto& fb = display.pixels();
  platform::fill_box(fb, line_left_x, 57, line_right_x, 58, 3);
  draw_filled_triangle(fb, 25, 53, 21, 57, 25, 61, 3, 1);
  draw_filled_triangle(fb, 295, 53, 299, 57, 295, 61, 3, 1);
  for (int i = 5; i <= 35; ++i) {
    if (i % 5 == 0)
      platform::draw_line(fb, 8 * i, 52, 8 * i, 64, 2);
    else
      platform::draw_line(fb, 8 * i, 55, 8 * i, 61, 3);
  }
  display.print_at(6, 9, "-10");
  display.print_at(6, 21, "0");
  display.print_at(6, 30, "10");
}

void draw_start_dot(platform::Framebuffer& fb, const LinePositions& at) { draw_dot(fb, at.start_x, 51, 1, 2); }

void draw_move_bar(platform::Framebuffer& fb, const LinePositions& at) {
  platform::fill_box(fb, at.start_x + 2 * at.bar_direction, 51, at.end_x, 52, 1);
}

void draw_answer_marker(platform::Framebuffer& fb, const LinePositions& at) {
  const int x1 = at.end_x;
  draw_filled_triangle(fb, x1, 62, x1 - 4, 66, x1 + 4, 66, 3, 2);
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
  shell::print_at(state, row, 6, move_line(p, p.adding() ? p.b : p.neg_b));
  shell::pause(state);
  draw_move_bar(state.platform.display().pixels(), line_positions(p));
}

}  // namespace real_numbers
