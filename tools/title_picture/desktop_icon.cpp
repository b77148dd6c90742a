/*
 * Turns a framebuffer of palette colours into a square icon, either as a PNG file or as SVG text.
 * Both stretch the rows by the same pixel aspect and centre the picture vertically, leaving the
 * bands above and below transparent. The PNG route averages several screen samples per icon pixel,
 * while the SVG route keeps each screen pixel exact and merges equal neighbours in a row into one
 * rectangle.
 */
#include "tools/title_picture/desktop_icon.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

namespace title_picture {

namespace {

// The screen at 4:3: each pixel 1.2 times taller than wide.
constexpr double pixel_aspect = 1.2;
constexpr int samples = 4;  // per icon pixel and axis

}  // namespace

bool write_icon_png(const std::string& path, const platform::Framebuffer& fb, int size) {
  // At size 256 a 4:3 picture comes out 192 high, so top is 32 and the picture fills rows 32 to
  // 223.
  const double picture_height = size * platform::screen_height * pixel_aspect / platform::screen_width;
  const double top = (size - picture_height) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{};
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy) {
        const double icon_y = y + (sy + 0.5) / samples - top;
        // Sample rows in the bands add nothing to inside, and skipping them keeps screen_y within
        // the framebuffer's rows.
        if (icon_y < 0 || icon_y >= picture_height) continue;
        const int screen_y = static_cast<int>(icon_y * platform::screen_height / picture_height);
        for (int sx = 0; sx < samples; ++sx) {
          const int screen_x = static_cast<int>((x + (sx + 0.5) / samples) * platform::screen_width / size);
          const platform::Rgb& rgb = platform::palette[static_cast<std::size_t>(fb.pixel(screen_x, screen_y))];
          sum[0] += rgb.r, sum[1] += rgb.g, sum[2] += rgb.b;
          ++inside;
        }
      }
      if (inside == 0) continue;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      // Dividing by the samples that hit the picture keeps edge colours from darkening; alpha
      // alone carries the coverage, so 8 of 16 samples give 127.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[static_cast<std::size_t>(c)] / inside);
      out[3] = static_cast<std::uint8_t>(255 * inside / (samples * samples));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  // The zero row stride tells libpng that the rows are tightly packed, as rgba is.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::string icon_svg(const platform::Framebuffer& fb) {
  constexpr int w = platform::screen_width, h = platform::screen_height;
  const double top = (w - h * pixel_aspect) / 2;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
                    std::to_string(w) + "\" width=\"256\" height=\"256\" shape-rendering=\"crispEdges\">\n";
  svg += "<g transform=\"translate(0 " + std::to_string(top) + ") scale(1 " + std::to_string(pixel_aspect) + ")\">\n";
  const auto colour_text = [](const platform::Rgb& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return std::string(text);
  };
  // Colour 0 is laid down as one background rectangle, so the loop below starts at colour 1.
  svg += "<rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
         colour_text(platform::palette[0]) + "\"/>\n";
  // One path per colour: a run of equal pixels in a row is one rectangle.
  for (int colour = 1; colour < 4; ++colour) {
    std::string path;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        int end = x;
        while (end + 1 < w && fb.pixel(end + 1, y) == fb.pixel(x, y)) ++end;
        if (fb.pixel(x, y) == colour) {
          // Pixels 3 to 5 of row 2 give M3 2h3v1h-3z: three right, one down, three back, close.
          const std::string run = std::to_string(end - x + 1);
          path += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + run + "v1h-" + run + "z";
        }
        x = end + 1;
      }
    if (!path.empty())
      svg += "<path fill=\"" + colour_text(platform::palette[static_cast<std::size_t>(colour)]) + "\" d=\"" + path + "\"/>\n";
  }
  return svg + "</g>\n</svg>\n";
}

}  // namespace title_picture
