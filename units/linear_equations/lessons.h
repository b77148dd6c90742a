// The four lesson routines of the Linear Equations unit. Each runs one
// problem in the given mode (1 demonstration, 2 examples with help, 3 and 4
// final answer only) and ends with the navigation bar.
#pragma once

#include "shell/unit.h"
#include "units/linear_equations/problems.h"

namespace linear_equations {

void solving_lesson(shell::UnitProgram& program, const SolvingProblem& problem, int mode);
void simplifying_lesson(shell::UnitProgram& program, const SimplifyingProblem& problem, int mode);
void graphing_lesson(shell::UnitProgram& program, const GraphingProblem& problem, int mode);
void word_problem_lesson(shell::UnitProgram& program, const WordProblem& problem, int mode);

// The graphing lesson's pictures, drawn on the right panel's grid.
void draw_graph_grid(shell::ShellState& shell);
// A plotted point: a filled 3 x 3 square in colour 2 at (px, py - 1)-(px + 2, py + 1).
void plot_point(shell::ShellState& shell, int pixel_x, int pixel_y);
// The line through points 1 and 3, drawn twice in colour 1 (x + 1 and x + 2).
void draw_graph_line(shell::ShellState& shell, const GraphingProblem& problem);

}  // namespace linear_equations
