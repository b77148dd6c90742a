// The problem records as the trace shows them: every number and text of a
// generated problem under the name the lessons give it.
#pragma once

#include "shell/unit.h"
#include "units/problem_solving/problems.h"

namespace problem_solving {

shell::ProblemFields age_fields(const AgeProblem& p);
shell::ProblemFields distance_fields(const DistanceProblem& p);
shell::ProblemFields coin_fields(const CoinProblem& p);
shell::ProblemFields integer_fields(const IntegerProblem& p);

}  // namespace problem_solving
