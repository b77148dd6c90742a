// Screen dumps: the framebuffer as a PNG picture in the course's palette,
// for golden screens and the headless run's screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/framebuffer.h"

namespace platform {

// The screen as the bytes of a 320 x 200 PNG file with a four-entry
// palette (two bits a pixel). Empty only if the encoder itself fails.
std::vector<std::uint8_t> encode_png(const Framebuffer& fb);

// Writes the screen as a PNG file at `path`. Returns 0, or 53 when the
// folder does not exist, 70 when writing is not permitted, 61 when the disk
// is full, 57 for any other failure.
int write_png(const std::string& path, const Framebuffer& fb);

}  // namespace platform
