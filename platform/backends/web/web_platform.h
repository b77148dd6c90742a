// The web page backend: the screen on the page's canvas (whole-number
// scaling, 4:3 pixels), keys from the page's keyboard events with the key
// names of the other backends, the wall clock, the bell through Web Audio,
// and the data directory in the browser's persistent storage, saved after
// every write. Printed pages are handed to the page as downloads. Leaving
// the page ends the course like closing the window (QuitRequested), so a
// running unit's work is stored.
//
// The course's programs keep blocking in key waits and pauses: the wait
// suspends the WebAssembly stack (Asyncify) until a key, a resize or the
// pause's end wakes it, so an idle page runs nothing.
#pragma once

#include <memory>

#include "platform/backends/course_platform.h"

namespace platform {

// The data directory mounted on the browser's storage: the page's script
// mounts it and loads its files before the course starts.
inline constexpr const char* web_data_dir = "/data";

// The platform of the page (the config's data directory should be
// web_data_dir; the printer file is kept in memory only).
std::unique_ptr<CoursePlatform> make_web_platform(const CommonConfig& config);

}  // namespace platform
