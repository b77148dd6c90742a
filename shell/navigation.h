// The keys that steer a lesson besides the answer keys: the trapped F10
// (redo the answer being typed) and the left and right arrows (leave, or
// go on to the next problem), the navigation bar that ends every problem,
// and the space-bar pause.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/shell_state.h"

namespace shell {

// Installs the program's one trap handler (call once, at start-up): F10
// runs on_redo_key, the arrows on_left_arrow / on_right_arrow. The events
// themselves stay disabled until the answer prompt or the navigation bar
// enables them.
void install_key_handlers(ShellState& state);

// F10: nav_request := redo and the F10 event is disabled.
void on_redo_key(ShellState& state);
// Left arrow: forward in the unit test before item 20, otherwise back.
void on_left_arrow(ShellState& state);
// Right arrow: forward while problem_number is below 9 or in the unit test
// before item 20, otherwise back.
void on_right_arrow(ShellState& state);

// The navigation bar: enables the arrows, clears the bottom bar (F10 off,
// a left-over redo discarded), puts the arrows and labels ("To menu." on
// both sides at problem 9; "Another problem" in the test before item 20;
// "To menu." alone at item 20), discards every other key until an arrow
// sets nav_request to forward or back, then disables the arrows.
void wait_navigation(ShellState& state);

// Clears the bottom bar, shows "Space Bar" at (100, 180), waits for the
// space bar (other keys discarded, each with the bell when
// `beep_on_other_keys`), clears the bar again. Traces "pause" with
// "seconds": "space-bar".
void pause_for_space_bar(platform::Platform& platform, const course::SharedImages& images,
                         bool beep_on_other_keys = false);

}  // namespace shell
