// Builds the catalogue of shared images into the shared state. Each image
// comes from its own table (glyph_tables.cpp, caption_images.cpp); the sizes
// are fixed because the other programs put them at fixed positions.
#include "startup/shared_tables.h"

#include "startup/image_tables.h"

namespace startup {

void build_shared_images(course::SharedState& state, int volume) {
  course::SharedImages& images = state.images;
  for (int k = 1; k <= 15; ++k) images.letter_glyphs[static_cast<std::size_t>(k)] = letter_glyph(k);
  for (int d = 0; d <= 9; ++d) {
    images.digit_glyphs[static_cast<std::size_t>(d)] = digit_glyph(d);
    images.small_digits[static_cast<std::size_t>(d)] = small_digit(d);
  }
  images.left_arrow = arrow_image(false);
  images.right_arrow = arrow_image(true);
  images.space_bar = space_bar_image(state.language);
  images.erase_hint = erase_hint_image(state.language);
  images.to_menu = to_menu_image(state.language);
  images.another_problem = another_problem_image(state.language);
  images.course_title = course_title_image(volume, state.language);
  images.lesson_title = platform::Image::blank(160, 8);
}

}  // namespace startup

namespace startup {
void build_shared_images(course::SharedState& state) { build_shared_images(state, 2); }
}  // namespace startup
