// The four lessons of the Polynomials unit, as the screens the shell runs
// for one problem of each mode, and the steps they share. Each lesson
// captures its problem by reference (the program's problem variables,
// drawn anew before every problem).
#pragma once

#include <string>

#include "shell/unit.h"
#include "units/polynomials/answer_rules.h"
#include "units/polynomials/problems.h"

namespace polynomials {

shell::LessonScreens simplify_lesson(const SimplifyProblem& problem);
shell::LessonScreens combine_lesson(const CombineProblem& problem);
shell::LessonScreens multiply_lesson(const MultiplyProblem& problem);
shell::LessonScreens degree_lesson(const DegreeProblem& problem);

// ---- Shared steps (lesson_steps.cpp) ---------------------------------------
// Unit message `number` with print_wrapped from (row, column) in `width`.
void print_message(shell::ShellState& shell, int number, int row, int column, int width);
// Clears the strip below the work after an answer (bottom_clear_strip).
void clear_below_answer(shell::ShellState& shell);
// "The answer is:" on `row` from column 3 and `answer` drawn right after it
// (x = 8 x the column that follows the message) at y 149.
void show_the_answer(shell::ShellState& shell, int row, const std::string& answer);
// The instructions of a final-answer screen at column 3, width 35:
// message 7 on row 12, message 4 on row 20, message 3 on row 15.
void show_final_answer_instructions(shell::ShellState& shell);
// The final-answer screen of lessons 1 to 3: its instructions, `expected`
// read as a glyph step from (left_x, 128) where the praising answer starts,
// then the praise, or "The answer is:" on row 20 with `shown` (the answer
// as the correction writes it).
void read_final_answer(shell::UnitProgram& program, const std::string& expected, int left_x, const std::string& shown);
// A two-pixel bar in colour 1 from (x, y) to 10 pixels past `end_x`, under
// a column of the vertical layout.
void draw_column_line(shell::ShellState& shell, int x, int y, int end_x);

}  // namespace polynomials
