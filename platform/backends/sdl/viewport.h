// Where the 320 x 200 screen goes on a window or monitor of any size, and
// how large a window to open. Plain arithmetic on sizes, kept apart from the
// window backend so that every output size can be tried without a window.
#pragma once

#include <vector>

namespace platform {

// A rectangle of output pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Viewport&) const = default;
};

// The screen's place on an output of the given size, centred, the rest left
// black. Smooth scaling: the largest 4:3 rectangle that fits. Integer
// scaling: every course pixel n output pixels wide and the whole number
// nearest 1.2 n high, with the largest n that fits; when not even n = 1
// fits, the smooth rectangle instead. An empty output gives an empty
// viewport.
Viewport fit_viewport(int output_width, int output_height, bool integer_scale);

// What of an output of the given size `inside` leaves uncovered: the black
// bars around the screen, each drawn once a frame instead of clearing the
// whole output first (a pass over all its pixels). None when the screen
// fills the output; at most four.
std::vector<Viewport> uncovered_bars(int output_width, int output_height, const Viewport& inside);

// The window scale (window width = 320 x scale, height for 4:3) to open
// with: the one asked for, made smaller until the window fits in the usable
// area of the display (never below 1). A usable area of 0 x 0 means
// unknown: the scale asked for.
int fit_window_scale(int wanted_scale, int usable_width, int usable_height);

}  // namespace platform
