// The course's own title picture, QUORN1.PIC, as shipped with the program:
// the bytes are generated at build time by the title-picture tool from the
// picture description the project keeps, so the course has its picture
// when the data directory lacks the file.
#pragma once

#include <cstdint>
#include <span>

#include "shared/record_format.h"

namespace startup {

using course::title_picture_file_name;

// The shipped QUORN1.PIC in the memory-image file form.
std::span<const std::uint8_t> shipped_title_picture();

}  // namespace startup
