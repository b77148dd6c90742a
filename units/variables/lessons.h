// The four lessons of the Variables unit, as the screens the shell runs for
// one problem of each mode. Each captures its problem by reference: the
// program's problem variables, drawn anew before every problem.
#pragma once

#include "shell/unit.h"
#include "units/variables/problems.h"

namespace variables {

shell::LessonScreens combining_lesson(const CombiningProblem& problem);
shell::LessonScreens simplifying_lesson(const SimplifyingProblem& problem);
shell::LessonScreens evaluating_lesson(const EvaluatingProblem& problem);
shell::LessonScreens writing_lesson(const WritingProblem& problem);

// The strip under the answer that the final-answer screens clear before
// the praise or the worked answer.
void clear_praise_strip(shell::ShellState& shell);

}  // namespace variables
