// The spine of every unit program: start-up, the unit's contents menu, the
// mode menu, the lesson run of at most nine problems, the 20-item unit test
// with its results screen, and the hand-back to the volume menu. Everything
// that differs between units comes from the `Unit` record (shell/unit.h).
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/unit.h"

namespace shell {

// Runs a unit program from its start-up to its hand-back: returns once the
// hand-over to unit.volume_menu has succeeded (a failing hand-over goes to
// the error handler and is retried until it succeeds). The progress matrix
// in `shared` is updated as the student works and travels back in it.
void run_unit_program(platform::Platform& platform, course::SharedState& shared, const Unit& unit);

// One problem of a lesson on the screen as it stands: the `problem` screen,
// the screen of position.current_mode (in Practice on problem 1 after
// reset_practice_score), then wait_navigation, which leaves nav_request at
// forward or back.
void run_lesson_screens(UnitProgram& program, const LessonScreens& screens);

// Practice correct of (unit slot, current lesson) := 0. The shell calls it
// in Practice before the final-answer screen of problem 1.
void reset_practice_score(UnitProgram& program);

// The lesson a unit-test item asks, from its value in the shuffled order
// 1..20: (value - 1) div 5 + 1, so each lesson supplies five items.
int test_item_lesson(int order_value);

}  // namespace shell
