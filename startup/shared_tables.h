// The text tables and images that the start-up program puts into the shared
// state for every later program. Also used to prepare the shared state when
// a run starts directly at a menu or unit program.
#pragma once

#include "shared/shared_state.h"

namespace startup {

// Fills the text tables (mode names, digit texts, praise words, variable
// letters, number labels).
void fill_text_tables(course::SharedState& state);
// Builds every image of the catalogue from the program's own tables. The
// course title names the semester of `volume` (1 or 2); without it, volume 2,
// the volume whose start-up program starts the course.
void build_shared_images(course::SharedState& state, int volume);
void build_shared_images(course::SharedState& state);

}  // namespace startup
