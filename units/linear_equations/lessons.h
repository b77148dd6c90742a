// The four lessons of the Linear Equations unit, as the screens the shell
// runs for one problem of each mode. Each captures its problem by
// reference: the program's problem variables, drawn anew before every
// problem.
#pragma once

#include "shell/unit.h"
#include "units/linear_equations/problems.h"

namespace linear_equations {

// The x at which the lessons right-align the steps of a solution.
inline constexpr int right_margin_x = 252;

shell::LessonScreens solving_lesson(const SolvingProblem& problem);
shell::LessonScreens simplifying_lesson(const SimplifyingProblem& problem);
shell::LessonScreens graphing_lesson(const GraphingProblem& problem);
shell::LessonScreens word_problem_lesson(const WordProblem& problem);

// The graphing lesson's pictures, drawn on the right panel's grid.
void draw_graph_grid(shell::ShellState& shell);
// A plotted point: a filled 3 x 3 square in colour 2 at (px, py - 1)-(px + 2, py + 1).
void plot_point(shell::ShellState& shell, int pixel_x, int pixel_y);
// The line through points 1 and 3, drawn twice in colour 1 (x + 1 and x + 2).
void draw_graph_line(shell::ShellState& shell, const GraphingProblem& problem);

}  // namespace linear_equations
