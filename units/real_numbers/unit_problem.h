// The problem record of the Real Numbers unit and the routines the shell
// calls with it: the generator of the current lesson's problem and the four
// lesson routines.
#pragma once

#include "shell/unit.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {

// The unit's problem record: one problem at a time, overwritten by every
// generation. Only the part of the current lesson is meaningful.
struct UnitProblem {
  TwoNumberProblem two_numbers;  // lessons 1 and 4
  SignRuleProblem sign_rule;     // lesson 2
  FractionProblem fraction;      // lesson 3
};

// Fills the problem record for position.current_lesson; returns its fields
// for the trace.
shell::ProblemFields generate_unit_problem(shell::UnitProgram& program, UnitProblem& problem);

void run_add_subtract(shell::UnitProgram& program, const UnitProblem& problem, int mode);
void run_multiply_divide(shell::UnitProgram& program, const UnitProblem& problem, int mode);
void run_rational_numbers(shell::UnitProgram& program, const UnitProblem& problem, int mode);
void run_absolute_value(shell::UnitProgram& program, const UnitProblem& problem, int mode);

}  // namespace real_numbers
