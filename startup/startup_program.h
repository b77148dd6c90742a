// The start-up program of either volume (one per volume in the course
// catalogue, each handing over to its volume menu). They
// show the title picture, fill the shared text tables and images while it
// shows, keep it up for ten seconds and hand over. They read no keys: keys
// typed meanwhile stay queued for the menu.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace startup {

// The start-up program of `volume` (1 or 2), from the title picture to the
// hand-over to the volume menu the catalogue names.
void run(platform::Platform& platform, course::SharedState& state, int volume);

}  // namespace startup
