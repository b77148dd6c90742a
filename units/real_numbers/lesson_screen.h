// Small screen steps the Real Numbers lessons share: the number-line
// problem of lessons 1 and 4, printing at a cell, wrapped and centred
// printing at a given place, placing a text answer, starting a scored one.
#pragma once

#include <string>
#include <string_view>

#include "platform/raster/framebuffer.h"
#include "shell/shell_state.h"
#include "shell/unit.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {

namespace screen {

// Lessons 1 and 4: the number line, the problem text on row 12 and the
// problem box (reaching down around row 14 when `tall_box`).
void draw_number_line_problem(shell::ShellState& state, const TwoNumberProblem& p, bool tall_box);
// "Move +3. (To the right)" for the move by `move` (b, or -b when subtracting).
std::string move_line(const TwoNumberProblem& p, int move);
// "Change the sign of -5 and add."
std::string change_sign_line(const TwoNumberProblem& p);

platform::Framebuffer& pixels(shell::ShellState& state);
// The shell's pause that waits for the space bar.
void pause_space_bar(shell::ShellState& state);
void print_at(shell::ShellState& state, int row, int column, std::string_view text);
// print_wrapped from (row, column) in `width` columns.
void print_wrapped_at(shell::ShellState& state, int row, int column, int width, int line_step,
                      std::string_view text);
void print_centred_at(shell::ShellState& state, int row, std::string_view text);
// The text answer field starts at (row, column).
void place_text_answer(shell::ShellState& state, int row, int column);
// problem_score := 0, and in practice on problem 1 the lesson's practice
// correct count := 0, before the answer that decides the praise is read.
void start_scored_answer(shell::UnitProgram& program);

}  // namespace screen

}  // namespace real_numbers
