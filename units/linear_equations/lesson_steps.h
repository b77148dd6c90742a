// Small steps the unit's lesson routines are written in: text at a cell,
// word-wrapped blocks, formulas at a pen, centred or right-aligned, and the
// two answer readers with their parameters set in one call.
#pragma once

#include <string>
#include <string_view>

#include "shell/shell_state.h"

namespace linear_equations {

// The x at which the lessons right-align the steps of a solution.
inline constexpr int right_margin_x = 252;

void print_at(shell::ShellState& shell, int row, int column, std::string_view text);
// Blanks over `length` cells from (row, column).
void blank_at(shell::ShellState& shell, int row, int column, int length);
// Prints `text` word-wrapped from (row, column) within `width` columns.
void print_block(shell::ShellState& shell, int row, int column, int width, const std::string& text,
                 int line_step = 1);
// Prints `text` with the text placement the lesson has set (text_column,
// wrap_width, line_step) from `row`.
void print_in_column(shell::ShellState& shell, int row, const std::string& text);

void draw_formula(shell::ShellState& shell, const std::string& text, int x, int y);
void draw_formula_centred(shell::ShellState& shell, const std::string& text, int centre_x, int y);
void draw_formula_right_aligned(shell::ShellState& shell, const std::string& text, int right_x, int y);
// The pen x where a formula of this text starts when centred on centre_x.
int centred_start_x(const std::string& text, int centre_x);

// Glyph entry of `expected` from (left_x, y); returns whether it was right.
bool read_glyph(shell::ShellState& shell, const std::string& expected, int max_length, int left_x, int y);
// Text entry of `expected` in a field of its own length ending at
// `last_column` of `row`; returns whether it was right.
bool read_text_field(shell::ShellState& shell, const std::string& expected, int row, int last_column);

}  // namespace linear_equations
