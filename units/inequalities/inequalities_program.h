// The Inequalities unit program: the lesson shell with this unit's tables,
// problem generator, answer rules and four lessons.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/unit.h"
#include "units/inequalities/problems.h"

namespace inequalities {

// Runs the unit from its contents menu to the hand-back to its volume menu.
void run(platform::Platform& platform, course::SharedState& shared);

// The problem's fields as the trace shows them, under the record's names.
shell::ProblemFields problem_fields(const Problem& problem);

}  // namespace inequalities
