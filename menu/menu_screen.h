// The volume menu's own screen furniture: its frame has a title box across
// the whole top (unlike a unit's, which leaves room for the status box) and
// the course title image centred in it.
#pragma once

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace menu {

inline constexpr int course_title_x = 90;
inline constexpr int course_title_signed_out_y = 12;  // sign-in, contents before a choice
inline constexpr int course_title_chosen_y = 5;       // above the chosen unit's title

// Double outline, the band under the title box and the title box itself.
void draw_menu_frame(platform::Platform& platform);
// Fills the title box (2, 2)-(317, 26) with colour 3.
void refill_title_box(platform::Platform& platform);
// Puts the course title image as stored with its top left at (90, y).
void draw_course_title(platform::Platform& platform, const course::SharedState& shared, int y);

}  // namespace menu
