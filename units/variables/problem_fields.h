// The problem records as the trace shows them: each field under the
// record's own name (c1..c6, problem_text, answer_text, alternative, ...),
// numbers as numbers, texts as texts.
#pragma once

#include "shell/unit.h"
#include "units/variables/problems.h"

namespace variables {

shell::ProblemFields problem_fields(const CombiningProblem& p);
shell::ProblemFields problem_fields(const SimplifyingProblem& p);
shell::ProblemFields problem_fields(const EvaluatingProblem& p);
shell::ProblemFields problem_fields(const WritingProblem& p);

}  // namespace variables
