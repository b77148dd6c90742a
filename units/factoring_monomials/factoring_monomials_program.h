// The Factoring Monomials unit program: the lesson shell with this unit's
// tables, problem generator, answer rules and four lessons.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/unit.h"
#include "units/factoring_monomials/problems.h"

namespace factoring_monomials {

// Runs the unit from its contents menu to the hand-back to its volume menu.
void run(platform::Platform& platform, course::SharedState& shared);

// The trace fields of a problem of `lesson` (1..3: the monomials, 2 and 3
// also the power, 3 also the coefficients; 4: the polynomial and its GCF).
shell::ProblemFields monomial_fields(const MonomialProblem& p, int lesson);
shell::ProblemFields gcf_fields(const GcfProblem& p);

}  // namespace factoring_monomials
