// The Problem Solving unit program: the lesson shell with this unit's
// tables, problem generators, step reader and four lessons.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace problem_solving {

// Runs the unit from its contents menu to the hand-back to its volume menu.
void run(platform::Platform& platform, course::SharedState& shared);

}  // namespace problem_solving
