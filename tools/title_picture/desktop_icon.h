// The title picture as the installed course's desktop icon: square, as
// icon themes want it, the picture centred at the screen's 4:3 proportions
// on a transparent ground.
#pragma once

#include <string>

#include "platform/raster/framebuffer.h"

namespace title_picture {

// A `size` x `size` PNG (RGBA; the picture's pixels averaged where the
// icon is smaller than the screen). Returns false when it cannot be written.
bool write_icon_png(const std::string& path, const platform::Framebuffer& fb, int size);

// The same square as SVG, every pixel a square-edged rectangle, sharp at
// any size.
std::string icon_svg(const platform::Framebuffer& fb);

}  // namespace title_picture
