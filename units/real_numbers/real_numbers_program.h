// The unit program of Real Numbers: the lesson shell with this unit's
// tables, generators and four lessons. Hands back to the volume 1 menu.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace real_numbers {

void run(platform::Platform& platform, course::SharedState& shared);

}  // namespace real_numbers
