// The unit program TAMRI13, Linear Equations: the lesson shell with this
// unit's tables, problem generator and four lesson routines.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace linear_equations {

// Runs the unit from its contents menu to the hand-back to "VESKO1".
void run_tamri13(platform::Platform& platform, course::SharedState& shared);

}  // namespace linear_equations
