// The four lessons of the Real Numbers unit, as the screens the shell runs
// for one problem of each mode. Each captures its problem by reference: the
// program's problem record, drawn anew before every problem.
#pragma once

#include "shell/unit.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {

shell::LessonScreens add_subtract_lesson(const TwoNumberProblem& problem);
shell::LessonScreens multiply_divide_lesson(const SignRuleProblem& problem);
shell::LessonScreens rational_lesson(const FractionProblem& problem);
shell::LessonScreens absolute_value_lesson(const TwoNumberProblem& problem);

}  // namespace real_numbers
