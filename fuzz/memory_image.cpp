// Fuzzes the loader of full-screen memory images (the title picture file a
// data directory may hold, or lack, or hold damaged): any bytes either
// load onto the screen exactly as the header announces or leave the screen
// as it was.
#include <span>

#include "fuzz/fuzz_check.h"
#include "platform/raster/draw.h"

namespace {

constexpr std::size_t header_size = 7;
constexpr std::size_t half_size = 8192;
constexpr std::size_t shown_half = 8000;  // 100 lines of 80 bytes

// A screen with something on it, so that a load that changes too little or
// too much shows.
platform::Framebuffer patterned_screen() {
  platform::Framebuffer fb;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) fb.set_pixel(x, y, (x * 7 + y * 3) % 4);
  return fb;
}

bool shown(std::size_t offset) { return offset % half_size < shown_half; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  static const platform::Framebuffer before = patterned_screen();
  static const auto old_memory = platform::display_memory(before);
  platform::Framebuffer screen = before;
  if (!platform::load_memory_image(screen, file)) {
    FUZZ_CHECK(screen.pixels() == before.pixels());
    return 0;
  }
  FUZZ_CHECK(size >= header_size && data[0] == 0xFD);
  const std::size_t offset = data[3] | (data[4] << 8);
  const std::size_t length = data[5] | (data[6] << 8);
  FUZZ_CHECK(offset + length <= 16384 && header_size + length <= size);
  const auto memory = platform::display_memory(screen);
  for (std::size_t i = 0; i < memory.size(); ++i) {
    if (!shown(i)) continue;
    const bool loaded = i >= offset && i < offset + length;
    FUZZ_CHECK(memory[i] == (loaded ? data[header_size + i - offset] : old_memory[i]));
  }
  return 0;
}
