// The Polynomials unit program: the lesson shell with this unit's tables,
// problem generators, answer rules and four lessons.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace polynomials {

// Runs the unit from its contents menu to the hand-back to its volume menu.
void run(platform::Platform& platform, course::SharedState& shared);

}  // namespace polynomials
