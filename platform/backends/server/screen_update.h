// The screen as it travels to a classroom page: the rows that changed
// since the page's last screen, two bits a pixel, deflated. The page keeps
// its copy of the screen and applies each update to it in order.
//
// An update, before compression, is a run of blocks
//   [first row: 1 byte][row count: 1 byte][row count x 80 bytes]
// each row 320 pixels, four to a byte, the leftmost in the top two bits,
// given as the exclusive or of the new row with the row the page has (a
// page without a screen has all rows 0): a few changed characters leave a
// row of zeros with a few bytes set, which deflates to next to nothing.
// The update is one byte, 'W' for a whole screen (the page starts from
// all zeros) or 'C' for changed rows (against what the page shows),
// followed by one zlib stream (RFC 1950), which the page inflates with its
// built-in decompression.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/raster/framebuffer.h"

namespace platform {

using ScreenPixels = std::array<std::uint8_t, screen_width * screen_height>;

inline constexpr int packed_row_bytes = screen_width / 4;

// The update that takes a page from `shown` (nothing: a page that has no
// screen yet, which gets every row) to `now`; empty when no row changed.
std::string screen_update(const std::optional<ScreenPixels>& shown, const ScreenPixels& now);

// The same updates from one compressor kept for a course's whole run:
// setting a compressor up for every update cost more than compressing a
// typed character's row (about 0.1 ms of the 0.13 an update took).
class ScreenUpdateEncoder {
 public:
  ScreenUpdateEncoder();
  ~ScreenUpdateEncoder();
  ScreenUpdateEncoder(const ScreenUpdateEncoder&) = delete;
  ScreenUpdateEncoder& operator=(const ScreenUpdateEncoder&) = delete;
  std::string update(const std::optional<ScreenPixels>& shown, const ScreenPixels& now);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

// The page's side, for tests and the scripted clients: applies an update
// to `screen`; false (leaving `screen` as far as it got) for one that
// does not inflate or whose blocks leave the screen.
bool apply_screen_update(const std::string& update, ScreenPixels& screen);

}  // namespace platform
