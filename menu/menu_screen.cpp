/*
 * Draws straight into the display's pixels at fixed coordinates; the title image must go on after
 * the title box is filled, since the fill covers it.
 */
#include "menu/menu_screen.h"

#include "platform/raster/draw.h"

namespace menu {

void draw_menu_frame(platform::Platform& platform) {
  auto& fb = platform.display().pixels();
  platform::draw_box(fb, 0, 0, 319, 199, 1);
  platform::draw_box(fb, 1, 1, 318, 198, 1);
  // The band starts at row 27, directly below the title box's last row, 26.
  platform::fill_box(fb, 0, 27, 319, 29, 1);
  refill_title_box(platform);
}

void refill_title_box(platform::Platform& platform) {
  platform::fill_box(platform.display().pixels(), 2, 2, 317, 26, 3);
}

void draw_course_title(platform::Platform& platform, const course::SharedState& shared, int y) {
  platform::put_image(platform.display().pixels(), shared.images.course_title, course_title_x, y,
                      platform::PutMode::copy);
}

}  // namespace menu
