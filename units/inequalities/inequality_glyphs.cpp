// The shapes of the inequality signs, the absolute-value bar and the slash.
#include "units/inequalities/inequality_glyphs.h"

#include "platform/raster/draw.h"

namespace inequalities {

void draw_sign_glyph(platform::Framebuffer& fb, char sign, int x, int y, int colour) {
  // The second pass thickens the strokes inward. For "<" at (100, 50) the first pair runs from
  // (100, 55) to (109, 50) and (109, 59), the second from (101, 55) to (109, 51) and (109, 58).
  for (int i = 0; i <= 1; ++i) {
    if (sign == '<') {
      platform::draw_line(fb, x + i, y + 5, x + 9, y + i, colour);
      platform::draw_line(fb, x + i, y + 5, x + 9, y + 9 - i, colour);
    } else {
      platform::draw_line(fb, x, y + i, x + 9 - i, y + 5, colour);
      platform::draw_line(fb, x, y + 9 - i, x + 9 - i, y + 5, colour);
    }
  }
}

void draw_bar_glyph(platform::Framebuffer& fb, int x, int y, int colour) {
  platform::fill_box(fb, x, y - 3, x + 1, y + 12, colour);
}

void draw_slash_glyph(platform::Framebuffer& fb, int x, int y, int colour) {
  // The foot starts 2 pixels left of x, so the slash needs room before the pen.
  for (int i = 0; i <= 1; ++i) platform::draw_line(fb, x + 5 + i, y - 3, x - 2 + i, y + 12, colour);
}

}  // namespace inequalities
