// The packed image form, capture and the three put modes, full-screen
// memory images and PNG screen dumps.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster/draw.h"
#include "platform/raster/png_writer.h"

namespace platform {
namespace {

// A screen with a varied pattern of all four colours.
Framebuffer patterned_screen() {
  Framebuffer fb;
  for (int y = 0; y < screen_height; ++y) {
    // Masking with 3 keeps the colour in 0..3. The product term breaks up the regular stripes, so
    // a shifted row or column is likely to show: (2, 0) gives 14 & 3 = 2, while (2, 3) gives (14 +
    // 9 + 1) & 3 = 0.
    for (int x = 0; x < screen_width; ++x) fb.set_pixel(x, y, (x * 7 + y * 3 + (x * y) % 5) & 3);
  }
  return fb;
}

TEST(ImageForm, ExactWordsOfTinyImages) {
  // 3 x 2: one byte a row, leftmost pixel in the highest bits; the first
  // stream byte is the low byte of the first data word.
  Image wide = Image::blank(3, 2);
  // Indexed by row first, so each inner list reads like a scan line.
  const int colours[2][3] = {{1, 2, 3}, {3, 0, 1}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) wide.set_pixel(x, y, colours[y][x]);
  }
  // The header is the width in bits, 2 * 3 = 6, and the height 2. Row 0 packs 1, 2, 3 as 01 10 11
  // 00 = 0x6C and row 1 packs 3, 0, 1 as 11 00 01 00 = 0xC4; with the first byte low they make
  // 0xC46C.
  EXPECT_EQ(wide.words(), (std::vector<std::uint16_t>{6, 2, 0xC46C}));

  // 1 x 3: rows of one byte each run on across word boundaries.
  Image tall = Image::blank(1, 3);
  tall.set_pixel(0, 0, 1);
  tall.set_pixel(0, 1, 2);
  tall.set_pixel(0, 2, 3);
  // The rows are the bytes 0x40, 0x80 and 0xC0. The first two share the word 0x8040, and the odd
  // third byte sits in the low half of a word whose high half is padded with 0.
  EXPECT_EQ(tall.words(), (std::vector<std::uint16_t>{2, 3, 0x8040, 0x00C0}));
  EXPECT_EQ(Image::from_words(tall.words()).pixel(0, 2), 3);

  // 5 x 1: two bytes, the unused low bits of the last byte stay 0.
  Image five = Image::blank(5, 1);
  for (int x = 0; x < 5; ++x) five.set_pixel(x, 0, 3);
  // Five pixels of colour 3 are ten set bits: 0xFF, then 0xC0 with six unused bits, stored low
  // byte first as 0xC0FF.
  EXPECT_EQ(five.words(), (std::vector<std::uint16_t>{10, 1, 0xC0FF}));
}

TEST(ImageForm, CaptureWordsAndPutGiveBackTheSamePixels) {
  const Framebuffer source = patterned_screen();
  struct Case {
    int width, height;
  };
  // The sizes mix widths that fill their last byte (4, 320) with widths that do not (1, 5, 25,
  // 181), and an odd total of bytes (1 x 1, 4 x 3) with an even one.
  for (const Case c : {Case{25, 14}, Case{181, 15}, Case{1, 1}, Case{4, 3}, Case{5, 7}, Case{320, 200}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Image captured = capture_image(source, 0, 0, c.width - 1, c.height - 1);
    ASSERT_EQ(captured.width_pixels(), c.width);
    ASSERT_EQ(captured.height(), c.height);
    // Each row is rounded up to whole bytes before it is multiplied by the height. For 25 x 14
    // that is (50 + 7) / 8 = 7 bytes a row and 98 in all, so 49 data words follow the two header
    // words.
    const std::size_t bytes = static_cast<std::size_t>((2 * c.width + 7) / 8 * c.height);
    EXPECT_EQ(captured.words().size(), 2 + (bytes + 1) / 2);

    const Image adopted = Image::from_words(captured.words());
    ASSERT_EQ(adopted, captured);
    Framebuffer target;
    put_image(target, adopted, 0, 0, PutMode::copy);
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        // A new Framebuffer is expected to be colour 0, so a put that strays outside the image's
        // box shows up as a wrong pixel there.
        const int expected = x < c.width && y < c.height ? source.pixel(x, y) : 0;
        ASSERT_EQ(target.pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST(ImageForm, CaptureTakesCornersInAnyOrder) {
  const Framebuffer source = patterned_screen();
  // Both calls name the box from (10, 5) to (30, 20), so the corners must be put in order before a
  // size is worked out.
  EXPECT_EQ(capture_image(source, 30, 20, 10, 5), capture_image(source, 10, 5, 30, 20));
}

TEST(ImageForm, CaptureStaysOnTheScreen) {
  const Framebuffer source = patterned_screen();
  // What is left on the screen is columns 310 to 319 and rows 190 to 199, hence 10 x 10.
  const Image corner = capture_image(source, 310, 190, 400, 100000);
  EXPECT_EQ(corner.width_pixels(), 10);
  EXPECT_EQ(corner.height(), 10);
  EXPECT_EQ(corner.pixel(9, 9), source.pixel(319, 199));
  // The corners must be clipped before they are subtracted: the unclipped width, 4000000001, does
  // not fit in a 32-bit int.
  const Image huge = capture_image(source, -2000000000, -5, 2000000000, 5000);
  EXPECT_EQ(huge.width_pixels(), screen_width);
  EXPECT_EQ(huge.height(), screen_height);
}

TEST(ImageForm, MalformedWordsGiveAnEmptyImage) {
  // The four calls go from no header, to a width without a height, to too little data, to just
  // enough. A 25-pixel row takes 7 bytes, so two rows take 14 bytes or 7 words.
  EXPECT_TRUE(Image::from_words({}).empty());
  EXPECT_TRUE(Image::from_words({50}).empty());
  EXPECT_TRUE(Image::from_words({50, 2, 0, 0, 0, 0}).empty()) << "25 x 2 needs 7 data words";
  EXPECT_FALSE(Image::from_words({50, 2, 0, 0, 0, 0, 0, 0, 0}).empty());
}

TEST(PutImage, ThreeModesOverAKnownScreen) {
  Image image = Image::blank(2, 2);
  image.set_pixel(0, 0, 0);
  image.set_pixel(1, 0, 1);
  image.set_pixel(0, 1, 2);
  image.set_pixel(1, 1, 3);
  struct Case {
    const char* name;
    PutMode mode;
    int expected[4];  // (10,10) (11,10) (10,11) (11,11)
  };
  // The image holds 0, 1, 2, 3 in reading order. Inverted puts 3 minus the colour; exclusive-or
  // combines it with the screen below: 0^1 = 1, 1^1 = 0, 2^2 = 0, 3^2 = 1.
  const Case cases[] = {
      {"inverted", PutMode::inverted, {3, 2, 1, 0}},
      {"copy", PutMode::copy, {0, 1, 2, 3}},
      {"exclusive-or", PutMode::exclusive_or, {1, 0, 0, 1}},  // screen 1 1 / 2 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framebuffer fb;
    // The two boxes meet between rows 10 and 11, so the image lies half on each colour, with a
    // border one pixel wide left around it for the checks below.
    fill_box(fb, 9, 9, 12, 10, 1);
    fill_box(fb, 9, 11, 12, 12, 2);
    put_image(fb, image, 10, 10, c.mode);
    EXPECT_EQ(fb.pixel(10, 10), c.expected[0]);
    EXPECT_EQ(fb.pixel(11, 10), c.expected[1]);
    EXPECT_EQ(fb.pixel(10, 11), c.expected[2]);
    EXPECT_EQ(fb.pixel(11, 11), c.expected[3]);
    // The pixels around the image are untouched.
    EXPECT_EQ(fb.pixel(9, 10), 1);
    EXPECT_EQ(fb.pixel(12, 10), 1);
    EXPECT_EQ(fb.pixel(12, 11), 2);
    EXPECT_EQ(fb.pixel(10, 12), 2);
  }
}

TEST(PutImage, IsClippedAtTheScreenEdge) {
  Image image = Image::blank(3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) image.set_pixel(x, y, 3);
  }
  Framebuffer fb;
  // Of the 3 x 3 image, columns 1 and 2 and row 2 fall on the screen, landing on (0, 0) and (1,
  // 0).
  put_image(fb, image, -1, -2, PutMode::copy);
  put_image(fb, image, 318, 198, PutMode::copy);
  put_image(fb, image, 5000, -5000, PutMode::copy);
  int lit = 0;
  for (const auto p : fb.pixels()) lit += p == 3 ? 1 : 0;
  // Two pixels from the top left, four from the bottom right and none from the put far outside. A
  // pixel that wrapped round to another edge would raise the count.
  EXPECT_EQ(lit, 2 * 1 + 2 * 2);
  EXPECT_EQ(fb.pixel(1, 0), 3);
  EXPECT_EQ(fb.pixel(319, 199), 3);
}

// A memory image file: marker, segment, offset and length words, bytes.
// The length word may be given apart, to describe a broken file.
std::vector<std::uint8_t> memory_image_file(int offset, const std::vector<std::uint8_t>& bytes,
                                            int length_word = -1) {
  // A negative length_word means the true size; a case can pass another value, such as 0xFFFF, to
  // make header and data disagree.
  const int length = length_word < 0 ? static_cast<int>(bytes.size()) : length_word;
  std::vector<std::uint8_t> file(7 + bytes.size(), 0);
  file[0] = 0xFD;
  file[2] = 0xB8;
  // Words are stored low byte first: offset 8000 is 0x1F40 and is written as 0x40, 0x1F.
  file[3] = static_cast<std::uint8_t>(offset & 0xFF);
  file[4] = static_cast<std::uint8_t>(offset >> 8);
  file[5] = static_cast<std::uint8_t>(length & 0xFF);
  file[6] = static_cast<std::uint8_t>(length >> 8);
  std::copy(bytes.begin(), bytes.end(), file.begin() + 7);
  return file;
}

TEST(MemoryImage, EvenAndOddScanLines) {
  // Display memory is two halves of 8192 bytes, even lines in the first and odd lines in the
  // second, at 80 bytes a line.
  std::vector<std::uint8_t> memory(16384, 0);
  // Two bits a pixel with the leftmost pixel highest, so the digit groups read as the colours 1,
  // 2, 3, 0.
  memory[0] = 0b01'10'11'00;     // line 0, pixels 0..3
  memory[8192] = 0b11'00'00'10;  // line 1, pixels 0..3
  memory[80 + 1] = 0b00'00'00'01;  // line 2, pixel 7
  memory[8192 + 99 * 80 + 79] = 0b00'00'00'11;  // line 199, pixel 319
  Framebuffer fb;
  ASSERT_TRUE(load_memory_image(fb, memory_image_file(0, memory)));
  EXPECT_EQ(fb.pixel(0, 0), 1);
  EXPECT_EQ(fb.pixel(1, 0), 2);
  EXPECT_EQ(fb.pixel(2, 0), 3);
  EXPECT_EQ(fb.pixel(3, 0), 0);
  EXPECT_EQ(fb.pixel(0, 1), 3);
  EXPECT_EQ(fb.pixel(3, 1), 2);
  EXPECT_EQ(fb.pixel(7, 2), 1);
  EXPECT_EQ(fb.pixel(319, 199), 3);

  // The way back must give the same bytes, which checks packing and unpacking against each other
  // as well as against the pixels above.
  const auto back = display_memory(fb);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), memory.begin()));
}

TEST(MemoryImage, PartialLoadsKeepTheRestOfTheScreen) {
  const Framebuffer before = patterned_screen();
  // Bytes in the unseen gaps after each half's 100 lines change nothing.
  Framebuffer gap = before;
  // A half uses 100 * 80 = 8000 of its 8192 bytes, which leaves 192 unseen; the second gap starts
  // at 8192 + 8000 = 16192.
  EXPECT_TRUE(load_memory_image(gap, memory_image_file(8000, std::vector<std::uint8_t>(192, 0xFF))));
  EXPECT_TRUE(load_memory_image(gap, memory_image_file(16192, std::vector<std::uint8_t>(192, 0xFF))));
  EXPECT_EQ(gap.pixels(), before.pixels());

  // One byte at offset 8192 + 80 sets the first four pixels of line 3 only.
  Framebuffer one = before;
  EXPECT_TRUE(load_memory_image(one, memory_image_file(8192 + 80, {0xFF})));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(one.pixel(x, 3), 3);
  EXPECT_EQ(one.pixel(4, 3), before.pixel(4, 3));
  EXPECT_EQ(one.pixel(0, 2), before.pixel(0, 2));
}

TEST(MemoryImage, RejectsMalformedFilesAndLeavesTheScreen) {
  const Framebuffer before = patterned_screen();
  auto wrong_marker = memory_image_file(0, {1, 2, 3});
  wrong_marker[0] = 0xFE;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  // The limits are close: 16380 + 5 bytes end one past the 16384 of display memory, six bytes are
  // one short of the header, and the last case gives three bytes where four are announced.
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the header", {0xFD, 0, 0xB8, 0, 0, 1}},
      {"wrong marker", wrong_marker},
      {"runs past display memory", memory_image_file(16380, {1, 2, 3, 4, 5})},
      {"length word beyond the memory", memory_image_file(0, {1, 2}, 0xFFFF)},
      {"truncated: fewer bytes than the length word", memory_image_file(0, {1, 2, 3}, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that damage done by one cannot carry over to the next.
    Framebuffer fb = before;
    EXPECT_FALSE(load_memory_image(fb, c.data));
    EXPECT_EQ(fb.pixels(), before.pixels());
  }
  Framebuffer fb;
  // 16383 + 1 = 16384 ends exactly at the limit, the counterpart of the refused load that ends at
  // 16385.
  EXPECT_TRUE(load_memory_image(fb, memory_image_file(16383, {0xC0}))) << "the last byte is in reach";
  EXPECT_TRUE(load_memory_image(fb, memory_image_file(0, {}))) << "an empty load is an image";
}

TEST(PngWriter, WritesTheScreenThatLibpngReadsBack) {
  const Framebuffer fb = patterned_screen();
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("png_writer_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "screen.png").string();
  ASSERT_EQ(write_png(path, fb), 0);

  png_image image{};
  // libpng's simplified reader checks this field first, so it has to be set before the read
  // begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 200u);
  // The format must be chosen between the begin and the finish call: it sets the layout of the
  // output, and PNG_IMAGE_SIZE on the next line depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for rows without padding, which the index (y * screen_width + x) * 3
  // below relies on.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const Rgb want = palette[static_cast<std::size_t>(fb.pixel(x, y))];
      const std::size_t at = static_cast<std::size_t>((y * screen_width + x) * 3);
      ASSERT_EQ(rgb[at], want.r) << x << "," << y;
      ASSERT_EQ(rgb[at + 1], want.g) << x << "," << y;
      ASSERT_EQ(rgb[at + 2], want.b) << x << "," << y;
    }
  }
  // A missing folder must be reported by a non-zero result, not created on the way.
  EXPECT_EQ(write_png((dir / "no such folder" / "screen.png").string(), fb), 53);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
