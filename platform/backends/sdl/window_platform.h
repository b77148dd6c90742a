// The window backend: the screen in a window (aspect-correct 4:3, scaled,
// resizable, F11 or Alt+Enter for full screen), real keys, the wall clock
// and the bell through the sound device. Built only with SDL
// (course_platform_window); nothing else of the course sees SDL.
//
// The screen is drawn in software by default: a 320 x 200 screen gains
// nothing from the graphics driver stack, which costs several times the
// memory of the rest of the course. The accelerated renderer stays
// reachable through `renderer` or ALGEBRA_RENDERER=accelerated.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/backends/course_platform.h"

namespace platform {

enum class RendererChoice {
  from_environment,  // ALGEBRA_RENDERER ("software" or "accelerated"); software when unset or unknown
  software,
  accelerated,
};

struct WindowConfig : CommonConfig {
  int scale = 4;               // window width = 320 x scale, height kept at 4:3
  bool fullscreen = false;
  bool integer_scale = false;  // every course pixel the same whole number of screen pixels
  RendererChoice renderer = RendererChoice::from_environment;
};

// No display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY
// leads to a display server (SDL would otherwise draw into an invisible
// off-screen window and wait for keys nobody can type).
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Opens the window; throws NoDisplay when there is no display to open it
// on, std::runtime_error when the window cannot be made on it.
std::unique_ptr<CoursePlatform> make_window_platform(const WindowConfig& config);

}  // namespace platform
