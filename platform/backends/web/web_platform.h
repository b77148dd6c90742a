// The web page backend: the screen on the page's canvas (whole-number
// scaling, 4:3 pixels), keys from the page's keyboard events with the key
// names of the other backends, the wall clock, the bell through Web Audio,
// and the data directory in the browser's storage, which the site's tabs
// share (web/course_storage.js): every write is kept the moment it is made,
// and the record locks are locks across the tabs. Printed pages are handed
// to the page as downloads. Leaving the page ends the course like closing
// the window (QuitRequested), so a running unit's work is stored; so is a
// hidden page's (without an end).
//
// The course's programs keep blocking in key waits, pauses and record
// locks: the call suspends the WebAssembly stack (Asyncify) until a key, the
// pause's end or the lock wakes it, so an idle page runs nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backends/course_platform.h"

namespace platform {

// The data directory mounted on the browser's storage: the page's script
// mounts it and loads its files before the course starts.
inline constexpr const char* web_data_dir = "/data";

// Stores the student's work so far, for the program named (the one
// running). The page asks for it when it is hidden: a browser that quits
// tells its pages no more than that. Called inside a key wait or a pause,
// where the program is between two steps.
using StoreWorkNow = std::function<void(std::string_view running_program)>;

// The platform of the page (the config's data directory should be
// web_data_dir; the printer file is kept in memory only), the course
// starting with `start_program`.
std::unique_ptr<CoursePlatform> make_web_platform(const CommonConfig& config, std::string start_program,
                                                  StoreWorkNow store_work_now);

}  // namespace platform
