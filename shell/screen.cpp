// Screen furniture: frame, status box, title box, bottom bar, work area,
// panels, markers and the title images.
#include "shell/screen.h"

#include <string>

#include "platform/raster/draw.h"
#include "shell/screen_reading.h"

namespace shell {

namespace {
platform::Framebuffer& pixels(platform::Platform& platform) { return platform.display().pixels(); }

// The digit shown for a small number: the middle character of its number
// label ("<3>" gives "3").
std::string digit_text(const course::SharedState& shared, int value) {
  // The range check comes before the lookup. A value outside 0..9, or a label too short to have a
  // middle character, falls back to the plain number, so 12 gives "12".
  if (value >= 0 && value <= 9) {
    const std::string& label = shared.number_labels[static_cast<std::size_t>(value)];
    if (label.size() >= 2) return label.substr(1, 1);
  }
  return std::to_string(value);
}
}  // namespace

// The two nested outlines make a border two pixels thick; the filled rows 27 to 29 divide the
// heading from the work area.
void draw_screen_frame(platform::Platform& platform) {
  auto& fb = pixels(platform);
  platform::draw_box(fb, 0, 0, 319, 199, 1);
  platform::draw_box(fb, 1, 1, 318, 198, 1);
  platform::fill_box(fb, 0, 27, 319, 29, 1);
}

void draw_status_box(platform::Platform& platform) {
  auto& fb = pixels(platform);
  // Three outlines, each one pixel further in, leave exactly the area from (3, 3) to (51, 27) for
  // the fill below.
  for (int i = 0; i <= 2; ++i) platform::draw_box(fb, i, i, 53 - i, 29 - i, 1);
  platform::fill_box(fb, 3, 3, 51, 27, 0);
  auto& display = platform.display();
  display.print_at(2, 2, "C");
  display.print_at(2, 5, "P");
  display.print_at(3, 2, "M    ");
  // The fresh box shows no lesson yet, so the read-aloud place is emptied too, until
  // update_status_box sets it.
  platform.read_aloud().set_place({});
}

void update_status_box(ShellState& state) {
  auto& display = state.platform.display();
  const auto& position = state.position;
  display.print_at(2, 3, digit_text(state.shared, position.current_lesson));
  display.print_at(3, 3, digit_text(state.shared, position.current_mode));
  // The test shows its item number on row 3, so the problem digit on row 2 is blanked rather than
  // left at an old value.
  if (position.current_mode == 4) {
    display.print_at(2, 6, " ");
    std::string item = std::to_string(position.test_item);
    // Intentionally padded: a one-digit item must not leave the second
    // digit of an earlier test's item 10..20 standing beside it.
    if (item.size() < 2) item += ' ';
    display.print_at(3, 5, item);
  } else {
    // Also on the mode menu (mode 0 before the first choice), where the
    // problem digit reads 0.
    display.print_at(2, 6, digit_text(state.shared, position.problem_number));
  }
  state.platform.read_aloud().set_place(place_words(position, state.shared));
}

// Starts right of the status box, whose edge is x 53, and stops above the dividing rows that begin
// at y 27.
void draw_title_box(platform::Platform& platform) { platform::fill_box(pixels(platform), 54, 2, 317, 26, 3); }

// Clearing the bar also ends the chance to redo, so a prompt that offers F10 must enable the trap
// after this call. The colour-3 fill is the ground on which the bar's pictures are put inverted.
void clear_bottom_bar(platform::Platform& platform) {
  platform.enable_trap(platform::key_f10, false);
  auto& fb = pixels(platform);
  platform::fill_box(fb, 2, 176, 317, 178, 1);
  platform::fill_box(fb, 2, 179, 317, 197, 3);
}

// The fill reaches down to row 197 and so removes the bottom bar as well; draw the bar after this
// call. Unlike clear_bottom_bar it leaves the F10 trap as it is.
void clear_work_area(platform::Platform& platform) {
  platform::fill_box(pixels(platform), 2, 30, 317, 197, 0);
  platform.events().screen_shown();
}

// The order decides what survives where `inside` overlaps the border: with clear_first the
// outlines are drawn over the cleared area, otherwise the clearing comes last and cuts into them.
void draw_panel(platform::Platform& platform, const Panel& panel) {
  auto& fb = pixels(platform);
  const auto clear_inside = [&] {
    platform::fill_box(fb, panel.inside.x1, panel.inside.y1, panel.inside.x2, panel.inside.y2, 0);
  };
  if (panel.clear_first) clear_inside();
  platform::draw_box(fb, panel.outer.x1, panel.outer.y1, panel.outer.x2, panel.outer.y2, panel.colour);
  platform::draw_box(fb, panel.outer.x1 + 1, panel.outer.y1 + 1, panel.outer.x2 - 1, panel.outer.y2 - 1,
                     panel.colour);
  if (!panel.clear_first) clear_inside();
}

void clear_strip(platform::Platform& platform, int x1, int y1, int x2, int y2) {
  platform::fill_box(pixels(platform), x1, y1, x2, y2, 0);
}

// The line is two pixel rows high, y and y + 1, and its right end lies at x + width.
void draw_rule(platform::Platform& platform, int x, int y, int width, int ink) {
  platform::fill_box(pixels(platform), x, y, x + width, y + 1, ink);
}

// The status number itself is the colour. The corners run from lower right to upper left: row 5
// gives y 42, so the outer box spans (17, 27) to (52, 42) and the second lies one pixel inside it.
void draw_status_marker(platform::Platform& platform, int status, int row) {
  const int x = 52;
  const int y = 8 * row + 2;
  for (int i = 0; i <= 1; ++i) platform::draw_box(pixels(platform), x - i, y - i, x + i - 35, y + i - 15, status);
}

// Copies the title from the screen, so call it while the text is still shown and the layout still
// holds its starting cell. Cells count from 1: column 3, row 5 and length 4 give x 16 to 47 and y
// 32 to 39. A length of 0 or less captures one cell.
void capture_lesson_title(platform::Platform& platform, course::SharedState& shared, const TextLayout& text,
                          int length) {
  const int x1 = 8 * (text.text_column - 1);
  const int y1 = 8 * (text.text_row - 1);
  const int x2 = x1 + 8 * (length > 0 ? length : 1) - 1;
  shared.images.lesson_title = platform::capture_image(pixels(platform), x1, y1, x2, y1 + 7);
}

void put_lesson_title(platform::Platform& platform, const course::SharedState& shared, int y, int centre_x) {
  const auto& image = shared.images.lesson_title;
  if (image.empty()) return;
  // A picture 33 pixels wide centred on 160 starts at 144 and ends at 176; an even width has its
  // spare pixel on the right.
  const int x = centre_x - (image.width_pixels() - 1) / 2;
  platform::put_image(pixels(platform), image, x, y, platform::PutMode::inverted);
}

void put_unit_title(platform::Platform& platform, const course::SharedState& shared, int x, int y) {
  if (shared.unit_title_image.empty()) return;
  platform::put_image(pixels(platform), shared.unit_title_image, x, y, platform::PutMode::inverted);
}

// An empty picture is skipped silently, so callers such as the navigation bar need no check of
// their own.
void put_image(platform::Platform& platform, const platform::Image& image, int x, int y, platform::PutMode mode) {
  if (image.empty()) return;
  platform::put_image(pixels(platform), image, x, y, mode);
}

}  // namespace shell
