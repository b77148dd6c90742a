// The window backend: the screen in a window (aspect-correct 4:3, scaled,
// resizable, F11 or Alt+Enter for full screen), real keys, the wall clock
// and the bell through the sound device. Built only with SDL
// (course_platform_window); nothing else of the course sees SDL.
#pragma once

#include <memory>

#include "platform/backends/course_platform.h"

namespace platform {

struct WindowConfig : CommonConfig {
  int scale = 4;               // window width = 320 x scale, height kept at 4:3
  bool fullscreen = false;
  bool integer_scale = false;  // every course pixel the same whole number of screen pixels
};

// Opens the window; throws std::runtime_error when no window can be made.
std::unique_ptr<CoursePlatform> make_window_platform(const WindowConfig& config);

}  // namespace platform
