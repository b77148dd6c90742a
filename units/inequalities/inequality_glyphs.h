// The glyphs this unit draws besides the shell's digits, letters, plus and
// minus: the two inequality signs, the absolute-value bar and the fraction
// slash, each drawn with its pen at (x, y), the top of the glyph row.
#pragma once

#include "platform/raster/framebuffer.h"

namespace inequalities {

// "<" or ">" as two pairs of lines meeting at (x, y + 5) or (x + 9, y + 5).
void draw_sign_glyph(platform::Framebuffer& fb, char sign, int x, int y, int colour);
// The absolute-value bar: (x, y - 3)-(x + 1, y + 12).
void draw_bar_glyph(platform::Framebuffer& fb, int x, int y, int colour);
// The fraction slash: two lines from (x + 5 + i, y - 3) to (x - 2 + i, y + 12).
void draw_slash_glyph(platform::Framebuffer& fb, int x, int y, int colour);

}  // namespace inequalities
