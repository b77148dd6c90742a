// Screen furniture of the lesson screens: the double border, the status box
// and its digits, the colour-3 title box with the unit and lesson titles,
// the bottom bar for prompts and buttons, the work area and its framed
// panels, strips, rules and the contents menu's status markers. Plain
// drawing on the platform's screen; only update_status_box and the titles
// need more than the platform.
#pragma once

#include "platform/raster/image.h"
#include "platform/platform.h"
#include "shared/shared_state.h"
#include "shell/shell_state.h"

namespace shell {

// A rectangle, corners included.
struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A framed panel: two boxes in `colour`, the second one pixel inside
// `outer`, and `inside` cleared to colour 0 (before the frame when
// `clear_first`, otherwise after it).
struct Panel {
  Box outer;
  Box inside;
  int colour = 1;
  bool clear_first = false;
};

// The four panels a unit's lessons choose from. A unit with rectangles of
// its own supplies its own set.
struct PanelSet {
  Panel upper;
  Panel lower;
  Panel left;
  Panel right;
};
inline constexpr PanelSet standard_panels{
    {{5, 32, 312, 75}, {7, 34, 310, 73}, 1, false},
    {{25, 77, 295, 174}, {27, 79, 292, 172}, 2, true},
    {{5, 32, 140, 174}, {7, 34, 138, 172}, 1, false},
    {{142, 32, 315, 174}, {145, 35, 310, 172}, 2, false},
};

// Double border and the band under the top row of boxes; drawn once when
// a program starts.
void draw_screen_frame(platform::Platform& platform);
// The status box with its letters "C", "P" and "M" and no digits.
void draw_status_box(platform::Platform& platform);
// Fills in the status box digits from the lesson position: lesson and
// mode always, the problem number outside the unit test (on the mode menu
// it reads 0), the test item (and a blank over the problem digit) in the
// unit test.
void update_status_box(ShellState& state);
// The colour-3 title box (54, 2)-(317, 26).
void draw_title_box(platform::Platform& platform);
// Disables the F10 event, then draws the bottom bar (band in colour 1,
// box in colour 3).
void clear_bottom_bar(platform::Platform& platform);
// Fills (2, 30)-(317, 197) with colour 0; this also wipes the bottom bar.
// Fires the screen shown event: what is read aloud starts afresh.
void clear_work_area(platform::Platform& platform);
void draw_panel(platform::Platform& platform, const Panel& panel);
// Filled box in colour 0.
void clear_strip(platform::Platform& platform, int x1, int y1, int x2, int y2);
// Two-pixel line from (x, y) to (x + width, y + 1) in `ink`.
void draw_rule(platform::Platform& platform, int x, int y, int width, int ink);
// The box around the contents-menu label printed at `row`, in the colour
// equal to `status` (0 draws it in the background colour).
void draw_status_marker(platform::Platform& platform, int status, int row);

// Copies the cells of a text of `length` characters printed at
// (text.text_row, text.text_column) into shared.images.lesson_title.
void capture_lesson_title(platform::Platform& platform, course::SharedState& shared, const TextLayout& text,
                          int length);
// Puts the lesson title inverted at y, centred on `centre_x`.
void put_lesson_title(platform::Platform& platform, const course::SharedState& shared, int y, int centre_x = 185);
// Puts the unit title image inverted at (x, y).
void put_unit_title(platform::Platform& platform, const course::SharedState& shared, int x, int y);

// Puts an image with its top-left corner at (x, y) in one of the three
// ways (inverted, copy, exclusive-or).
void put_image(platform::Platform& platform, const platform::Image& image, int x, int y, platform::PutMode mode);

}  // namespace shell
