// The progress report of the volume menu: the student chooses the screen
// (one page per unit of the volume, each ended by the space bar) or the
// printer (one listing and a form feed). Reads the progress matrix and the
// test totals the last lookup left, and changes nothing.
#pragma once

#include "menu/menu_state.h"
#include "platform/errors.h"

namespace menu {

// From the choice screen until the report is done; the caller redraws the
// contents screen. Printer faults go to `errors` and the failed line is
// printed again after the space bar, so the listing goes on from there.
void run_progress_report(MenuState& state, platform::ErrorHandler& errors);

}  // namespace menu
