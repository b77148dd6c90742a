/*
 * Takes screen updates through a round trip: screen_update() makes an update from an old and a new
 * picture, apply_screen_update() paints it onto a page's pixels, and the page must end up equal to
 * the new picture. The encoder object is held to the same bytes as the free function, and
 * malformed updates must be refused.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <optional>
#include <string>

#include "platform/backends/server/screen_update.h"

namespace platform {
namespace {

// Mixes all four colours: in row 8, x = 0 gives 24 % 5 = 4 and so the band colour 1, while x = 3
// gives 45 % 5 = 0 and so colour 3.
ScreenPixels text_like_screen() {
  ScreenPixels pixels{};
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      pixels[static_cast<std::size_t>(y * screen_width + x)] = static_cast<std::uint8_t>((x * 7 + y * 3) % 5 == 0 ? 3 : (y / 8) % 3);
  return pixels;
}

TEST(ScreenUpdate, APageKeepsTheScreenThroughWholeAndChangedRowUpdates) {
  const ScreenPixels first = text_like_screen();
  ScreenPixels page{};
  page.fill(2);  // what a page that comes back still shows
  ASSERT_TRUE(apply_screen_update(screen_update(std::nullopt, first), page));
  EXPECT_EQ(page, first);

  ScreenPixels second = first;
  for (int x = 0; x < screen_width; ++x) {
    second[static_cast<std::size_t>(0 * screen_width + x)] = 1;    // the top row
    second[static_cast<std::size_t>(57 * screen_width + x)] = 2;   // two rows together
    second[static_cast<std::size_t>(58 * screen_width + x)] = 2;
    second[static_cast<std::size_t>(199 * screen_width + x)] = 3;  // the bottom row
  }
  const std::string update = screen_update(first, second);
  ASSERT_TRUE(apply_screen_update(update, page));
  EXPECT_EQ(page, second);
  EXPECT_LT(update.size(), 200u) << "four rows of one colour";
  EXPECT_TRUE(screen_update(second, second).empty());

  // A course's one encoder gives the same updates, one after the other.
  ScreenUpdateEncoder encoder;
  EXPECT_EQ(encoder.update(std::nullopt, first), screen_update(std::nullopt, first));
  EXPECT_EQ(encoder.update(first, second), update);
  EXPECT_TRUE(encoder.update(second, second).empty());
  EXPECT_EQ(encoder.update(second, first), screen_update(second, first));
}

TEST(ScreenUpdate, UpdatesThatDoNotInflateOrLeaveTheScreenAreRefused) {
  ScreenPixels page{};
  EXPECT_FALSE(apply_screen_update("not deflated", page));
  EXPECT_FALSE(apply_screen_update("", page));
  // Rows 199 and 200: past the bottom of the screen.
  std::string raw = {static_cast<char>(199), 2};
  // A first row, a row count and then the packed rows: 199 and 2 reach row 200, one past the last.
  raw += std::string(2 * packed_row_bytes, '\xff');
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string deflated(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                     static_cast<uLong>(raw.size())),
            Z_OK);
  // compress() sets size to the bytes it wrote; compressBound() gave only an upper limit.
  deflated.resize(size);
  // With just its first letter changed this update is accepted, so the refusal of the next one is
  // down to its rows.
  EXPECT_TRUE(apply_screen_update("C" + screen_update(std::nullopt, text_like_screen()).substr(1), page))
      << "the same rows as changes";
  EXPECT_FALSE(apply_screen_update("C" + deflated, page));
  EXPECT_FALSE(apply_screen_update("X" + screen_update(std::nullopt, text_like_screen()).substr(1), page));
}

}  // namespace
}  // namespace platform
