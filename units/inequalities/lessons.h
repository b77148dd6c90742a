// The four lessons of the Inequalities unit, as the screens the shell runs
// for one problem of each mode, and what the number-line lessons share.
// Each captures its problem by reference: the program's problem variable,
// drawn anew before every problem.
#pragma once

#include "shell/unit.h"
#include "units/inequalities/number_line.h"
#include "units/inequalities/problems.h"

namespace inequalities {

shell::LessonScreens solving_lesson(const Problem& problem);
shell::LessonScreens combining_lesson(const Problem& problem);
shell::LessonScreens absolute_value_lesson(const Problem& problem);
shell::LessonScreens word_problem_lesson(const Problem& problem);

// Lessons 2 and 3: the shared screens of two inequalities after the
// lesson's own opening screen.
using TwoInequalitiesOpening = void (*)(shell::ShellState& shell, const Problem& problem);
shell::LessonScreens two_inequalities_lesson(const Problem& problem, TwoInequalitiesOpening opening);
// The x at which their opening screens draw the two inequalities.
int two_inequalities_formula_x(const shell::ShellState& shell);

// Where the rays of a problem of lessons 1 to 3 go, as the lesson's opening
// screen sets them.
NumberLineState opening_line_state(const Problem& problem);
// Ray 2 gets the right-pointing arrowhead when it runs to the right end.
void set_arrow_for_ray_2(NumberLineState& line);

// Clears a strip of the lower panel (colour 0).
void clear_box(shell::ShellState& shell, const shell::Box& box);
// Draws solution ray 1 or ray 2 of `problem` on the number line.
void draw_ray_1(shell::ShellState& shell, const Problem& problem, const NumberLineState& line);
void draw_ray_2(shell::ShellState& shell, const NumberLineState& line);

}  // namespace inequalities
