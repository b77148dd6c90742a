// PNG encoding of the screen with libpng. libpng reports failures by
// longjmp, so the encoding function keeps only trivially destructible
// locals between setjmp and the calls that may jump; the output grows in
// a vector owned by the caller.
#include "platform/raster/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>

#include "platform/errors.h"
#include "platform/services/file_store.h"

namespace platform {

namespace {

void append_to_vector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

bool encode_into(std::vector<std::uint8_t>& out, const Framebuffer& fb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_to_vector, no_flush);
  png_set_IHDR(png, info, screen_width, screen_height, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[4];
  for (int i = 0; i < 4; ++i) {
    colours[i].red = palette[static_cast<std::size_t>(i)].r;
    colours[i].green = palette[static_cast<std::size_t>(i)].g;
    colours[i].blue = palette[static_cast<std::size_t>(i)].b;
  }
  png_set_PLTE(png, info, colours, 4);
  png_write_info(png, info);
  png_set_packing(png);  // rows are handed over one byte a pixel
  png_byte row[screen_width];
  const auto& pixels = fb.pixels();
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) row[x] = pixels[static_cast<std::size_t>(y * screen_width + x)];
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Framebuffer& fb) {
  std::vector<std::uint8_t> out;
  if (!encode_into(out, fb)) out.clear();
  return out;
}

}  // namespace platform
