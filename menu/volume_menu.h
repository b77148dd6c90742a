// The volume menu programs of volume 1 (Real Numbers, Variables, Linear
// Equations) and volume 2 (Inequalities to Problem Solving).
// At a fresh start (no first name in the shared state) the menu signs the
// student in; when a unit hands back it first stores the unit's progress.
// Then it looks the student up, shows the contents screen and starts the
// chosen unit by hand-over, shows or prints the progress report, or ends
// the course on "Exit Program".
#pragma once

#include "menu/volume_data.h"
#include "platform/platform.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"

namespace menu {

// The volume menu of `volume` (1 or 2), signing in and saving through `store`.
void run(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store, int volume);

// The program of either build; returns after a successful hand-over to a
// unit, or without one when the student chose "Exit Program".
void run_volume_menu(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store,
                     const VolumeData& volume);

}  // namespace menu
