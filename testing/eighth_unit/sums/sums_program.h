// A throw-away eighth unit, the smallest one the recipe allows: its test
// shows that a unit folder and its list entry are all the course needs.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/unit.h"

namespace sums {

// Runs the unit from its contents menu to the hand-back to its volume menu.
void run(platform::Platform& platform, course::SharedState& shared);

// The unit's record without its rules, generator and lessons: its catalogue
// row and how worksheets print its problems.
shell::Unit unit_data();

}  // namespace sums
