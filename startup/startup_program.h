// The start-up programs: TAMRI2 starts volume 2 and hands over to "vesko2";
// TAMRI1 is the same program for volume 1 and hands over to "VESKO1". They
// show the title picture, fill the shared text tables and images while it
// shows, keep it up for ten seconds and hand over. They read no keys: keys
// typed meanwhile stay queued for the menu.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace startup {

void run_tamri2(platform::Platform& platform, course::SharedState& state);
void run_tamri1(platform::Platform& platform, course::SharedState& state);

}  // namespace startup
