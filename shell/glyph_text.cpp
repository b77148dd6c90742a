// The common steps of the glyph renderer and the glyph primitives.
#include "shell/glyph_text.h"

#include "platform/raster/draw.h"
#include "shell/unit_rules.h"

namespace shell {

void draw_glyph_text(ShellState& state) {
  auto& pen = state.pen;
  pen.after_digit = false;
  // Every character counts 12 pixels here, a leading sign too: centre 160 with four characters
  // starts the pen at 136. Since 0 means "not centred", a formula cannot be centred on x = 0.
  if (pen.glyph_centre_x != 0) pen.pen_x = pen.glyph_centre_x - 6 * static_cast<int>(pen.glyph_text.size());
  pen.ink = 2;
  // Runs after the pen and ink are set and before the text is copied, so what a rule changes in
  // ink, pen or glyph_text still takes effect.
  state.rules.begin_formula(state);
  // A copy: a rule may draw further formulas of its own.
  const std::string text = pen.glyph_text;
  pen.previous_char = 0;
  for (const char ch : text) {
    state.rules.draw_formula_char(state, ch);
    // Set only after the character is drawn, so the rule sees the one before it, and 0 at the
    // start of the formula.
    pen.previous_char = ch;
  }
  pen.previous_char = 0;
  // The centre serves one formula; left set, it would override the pen_x of the next.
  pen.glyph_centre_x = 0;
}

// `x` counts only while glyph_centre_x is 0; a centre still pending replaces it.
void draw_glyph_text_at(ShellState& state, std::string_view text, int x, int y) {
  state.pen.glyph_text = std::string(text);
  state.pen.pen_x = x;
  state.pen.pen_y = y;
  draw_glyph_text(state);
}

int glyph_text_width(std::string_view text) {
  // front() needs a non-empty text. Further on, "-12" gives 12 * 2 + 10 = 34 and "12" gives 24.
  if (text.empty()) return 0;
  const bool signed_text = text.front() == '+' || text.front() == '-';
  const int counted = static_cast<int>(text.size()) - (signed_text ? 1 : 0);
  return 12 * counted + (signed_text ? 10 : 0);
}

void draw_minus(platform::Framebuffer& fb, int x, int y, int ink) { platform::fill_box(fb, x, y + 5, x + 9, y + 6, ink); }

void draw_plus(platform::Framebuffer& fb, int x, int y, int ink) {
  draw_minus(fb, x, y, ink);
  platform::fill_box(fb, x + 4, y + 1, x + 5, y + 10, ink);
}

void draw_equals(platform::Framebuffer& fb, int x, int y, int ink) {
  platform::fill_box(fb, x, y + 3, x + 9, y + 4, ink);
  platform::fill_box(fb, x, y + 6, x + 9, y + 7, ink);
}

void draw_dot(platform::Framebuffer& fb, int cx, int cy, int radius, int colour) {
  platform::draw_circle(fb, cx, cy, radius, colour);
  // Filled inside the outline directly (no flood fill that could leak
  // through a gap of so small a circle).
  const double rx = radius;
  // The vertical radius is 5/6 of the horizontal one, so the fill is a slightly flat ellipse.
  const double ry = radius * 5.0 / 6.0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const double ex = dx / (rx + 0.5);
      const double ey = dy / (ry + 0.5);
      // The added 0.5 lets a tiny dot keep its edge pixels. With radius 1 a corner gives 0.44 +
      // 0.56, just over 1, and stays out, while the four direct neighbours are filled.
      if (ex * ex + ey * ey <= 1.0) fb.set_pixel(cx + dx, cy + dy, colour);
    }
}

void draw_division_sign(platform::Framebuffer& fb, int x, int y, int ink, int dot_colour) {
  draw_minus(fb, x, y, ink);
  draw_dot(fb, x + 5, y + 1, 1, dot_colour);
  draw_dot(fb, x + 5, y + 10, 1, dot_colour);
}

// Two arcs one pixel apart thicken the stroke; the second runs 0.1 radian further at both ends.
void draw_open_paren(platform::Framebuffer& fb, int x, int y, int colour, int centre_dy) {
  platform::draw_arc(fb, x + 14, y + centre_dy, 10, colour, 2.5, 3.8);
  platform::draw_arc(fb, x + 15, y + centre_dy, 10, colour, 2.4, 3.9);
}

void draw_close_paren(platform::Framebuffer& fb, int x, int y, int colour, int centre_dy) {
  platform::draw_arc(fb, x - 5, y + centre_dy, 9, colour, 5.4, 0.8);
  platform::draw_arc(fb, x - 4, y + centre_dy, 9, colour, 5.5, 0.7);
}

void draw_digit_glyph(platform::Framebuffer& fb, const course::SharedImages& images, int digit, int x, int y,
                      platform::PutMode mode) {
  // The range check guards the index into the pictures; a digit outside 0..9 draws nothing.
  if (digit < 0 || digit > 9) return;
  const auto& image = images.digit_glyphs[static_cast<std::size_t>(digit)];
  if (!image.empty()) platform::put_image(fb, image, x, y, mode);
}

void draw_small_digit(platform::Framebuffer& fb, const course::SharedImages& images, int digit, int x, int y) {
  if (digit < 0 || digit > 9) return;
  const auto& image = images.small_digits[static_cast<std::size_t>(digit)];
  if (!image.empty()) platform::put_image(fb, image, x, y - 2, platform::PutMode::exclusive_or);
}

bool draw_letter_glyph(platform::Framebuffer& fb, const course::SharedImages& images, const ProblemParts& problem,
                       char ch, int x, int y) {
  // Slot 0 is not searched. The first slot holding exactly this one letter decides, even when its
  // glyph number is out of range and the result is false.
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string& letter = problem.problem_variables[i];
    if (letter.size() != 1 || letter[0] != ch) continue;
    const int glyph = problem.problem_variable_glyphs[i];
    if (glyph < 1 || glyph > 15) return false;
    const auto& image = images.letter_glyphs[static_cast<std::size_t>(glyph)];
    if (!image.empty()) platform::put_image(fb, image, x, glyph <= 5 ? y - 1 : y, platform::PutMode::copy);
    return true;
  }
  return false;
}

}  // namespace shell
