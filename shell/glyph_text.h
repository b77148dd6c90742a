// The glyph renderer that draws formulas on the graphics screen with the
// start-up program's letter and digit pictures and drawn signs (minus,
// plus, equals, division sign, arc parentheses, dot). draw_glyph_text runs
// the common steps; which character is drawn how, and how far the pen
// moves, is the unit's rule (UnitRules::draw_formula_char), built from the
// glyph primitives below.
#pragma once

#include <string_view>

#include "platform/raster/framebuffer.h"
#include "platform/raster/image.h"
#include "shared/shared_state.h"
#include "shell/shell_state.h"

namespace shell {

// Draws state.pen.glyph_text at (pen_x, pen_y), or centred: when
// glyph_centre_x is not 0 the pen starts at glyph_centre_x - 6 * length.
// Sets after_digit := false and ink := 2 first. Afterwards pen_x is just
// right of the formula, glyph_centre_x is 0 and previous_char is 0.
void draw_glyph_text(ShellState& state);
// Convenience: glyph_text := text, pen at (x, y), then draw_glyph_text.
void draw_glyph_text_at(ShellState& state, std::string_view text, int x, int y);

// Width in pixels a formula is laid out with: 12 per character not
// counting a leading "+" or "-", plus 10 when the text starts with one.
// Lessons right-align a formula at x by setting pen_x := x - width.
int glyph_text_width(std::string_view text);

// ---- Glyph primitives (x, y is the pen; bars are filled boxes) --------
// Bar (x, y + 5)-(x + 9, y + 6).
void draw_minus(platform::Framebuffer& fb, int x, int y, int ink);
// The minus bar and (x + 4, y + 1)-(x + 5, y + 10).
void draw_plus(platform::Framebuffer& fb, int x, int y, int ink);
// Bars (x, y + 3)-(x + 9, y + 4) and (x, y + 6)-(x + 9, y + 7).
void draw_equals(platform::Framebuffer& fb, int x, int y, int ink);
// The minus bar in `ink` and filled dots of radius 1 at (x + 5, y + 1)
// and (x + 5, y + 10) in `dot_colour`.
void draw_division_sign(platform::Framebuffer& fb, int x, int y, int ink, int dot_colour = 2);
// Arcs of radius 10 centred at (x + 14, y + centre_dy) and (x + 15,
// y + centre_dy), angles 2.5..3.8 and 2.4..3.9 radians.
void draw_open_paren(platform::Framebuffer& fb, int x, int y, int colour = 1, int centre_dy = 4);
// Arcs of radius 9 centred at (x - 5, y + centre_dy) and (x - 4,
// y + centre_dy), angles 5.4..0.8 and 5.5..0.7 radians (through 0).
void draw_close_paren(platform::Framebuffer& fb, int x, int y, int colour = 1, int centre_dy = 4);
// A filled dot of `radius` centred at (cx, cy).
void draw_dot(platform::Framebuffer& fb, int cx, int cy, int radius, int colour);
// Digit picture 0..9 at (x, y).
void draw_digit_glyph(platform::Framebuffer& fb, const course::SharedImages& images, int digit, int x, int y,
                      platform::PutMode mode = platform::PutMode::exclusive_or);
// Small raised digit 0..9 at (x, y - 2), exclusive-or.
void draw_small_digit(platform::Framebuffer& fb, const course::SharedImages& images, int digit, int x, int y);
// The picture of the problem letter equal to `ch` (one of
// problem_variables 1..3), by copy at (x, y - 1) for glyph numbers 1..5
// and at (x, y) for 6..15. Returns false, drawing nothing, when `ch` is
// none of the problem's letters.
bool draw_letter_glyph(platform::Framebuffer& fb, const course::SharedImages& images, const ProblemParts& problem,
                       char ch, int x, int y);

}  // namespace shell
