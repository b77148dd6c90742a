// The start-up program's image tables: each function builds one image of the
// shared catalogue, at its catalogue size, from data kept in this directory.
#pragma once

#include <span>
#include <string_view>

#include "platform/raster/image.h"
#include "shared/messages.h"

namespace startup {

// Letter glyph k = 1..15 in the order of the variable letters (b c d f g j k
// n p q s t v x z): 16 x 11, or 16 x 16 for g j p q; colour 1 on 0.
platform::Image letter_glyph(int k);
// Digit glyph 0..9: 16 x 10, colour 1 on 0, drawn within the 10 (12 for 0)
// pixels the renderer advances.
platform::Image digit_glyph(int digit);
// Small raised digit 0..9 for exponents: 4 x 5, column 4 blank.
platform::Image small_digit(int digit);
// 25 x 14 arrow in colour 1, pointing right or left.
platform::Image arrow_image(bool pointing_right);
// The captions in `language` (the same sizes in every language).
platform::Image space_bar_image(course::Language language = course::Language::english);        // 102 x 18
platform::Image erase_hint_image(course::Language language = course::Language::english);       // 181 x 15
platform::Image to_menu_image(course::Language language = course::Language::english);          // 64 x 8
platform::Image another_problem_image(course::Language language = course::Language::english);  // 120 x 8
// 145 x 13: the subject and the semester; volume 1 is the first semester,
// volume 2 the second.
platform::Image course_title_image(int volume, course::Language language = course::Language::english);

// An image of `width` x `height` from rows of pixel characters: '.' or ' '
// colour 0, '1' '2' '3' those colours, '#' `ink`. Rows beyond the table, and
// pixels beyond a row's end, stay blank.
platform::Image image_from_rows(int width, int height, std::span<const std::string_view> rows, int ink = 1);

}  // namespace startup
