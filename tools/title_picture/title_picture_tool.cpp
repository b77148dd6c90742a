// Builds the course's title picture from its description and writes it in
// the two forms the course needs:
//   title_picture_tool DESCRIPTION.txt OUT.PIC OUT.cpp [ICON.png ICON.svg]
// OUT.PIC is the memory-image file (0xFD, segment, offset, length words,
// then the 16384 bytes of display memory); OUT.cpp defines
// startup::shipped_title_picture() over the same bytes; ICON.png (256 x
// 256) and ICON.svg, when asked for, are the picture as the installed
// course's desktop icon.
//
// The description is one drawing command a line ('#' starts a comment),
// numbers are pixels or text cells, colours 0..3:
//   fill X1 Y1 X2 Y2 C            solid box
//   box X1 Y1 X2 Y2 C             box outline
//   line X1 Y1 X2 Y2 C
//   point X Y C
//   circle CX CY R C
//   arc CX CY R C START END       angles in radians
//   paint X Y PAINT BORDER        flood fill
//   dots X1 Y1 X2 Y2 STEP C       a grid of points STEP apart
//   parabola OX OY SX SY C A B K XMIN XMAX
//                                 y = A x^2 + B x + K, x from XMIN to XMAX,
//                                 origin at pixel (OX, OY), SX SY pixels per unit
//   text ROW COL INK PAPER "..."  8 x 8 text cells
//   big X Y SX SY INK "..."       the 8 x 8 font enlarged SX x SY
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/raster/draw.h"
#include "platform/raster/text.h"
#if COURSE_DESKTOP_ICON
#include "tools/title_picture/desktop_icon.h"
#endif

namespace {

struct Failure {
  std::string message;
};

std::string quoted_text(std::istringstream& in, int line_number) {
  std::string rest;
  std::getline(in, rest);
  const auto open = rest.find('"');
  const auto close = rest.rfind('"');
  if (open == std::string::npos || close == open) throw Failure{"line " + std::to_string(line_number) + ": text needs quotes"};
  return rest.substr(open + 1, close - open - 1);
}

template <std::size_t N>
std::array<double, N> numbers(std::istringstream& in, int line_number) {
  std::array<double, N> values{};
  for (double& v : values)
    if (!(in >> v)) throw Failure{"line " + std::to_string(line_number) + ": expected " + std::to_string(N) + " numbers"};
  return values;
}

int i(double v) { return static_cast<int>(std::lround(v)); }

void draw_command(platform::Framebuffer& fb, const std::string& line, int line_number) {
  std::istringstream in(line);
  std::string command;
  if (!(in >> command) || command[0] == '#') return;
  if (command == "fill") {
    auto v = numbers<5>(in, line_number);
    platform::fill_box(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]), i(v[4]));
  } else if (command == "box") {
    auto v = numbers<5>(in, line_number);
    platform::draw_box(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]), i(v[4]));
  } else if (command == "line") {
    auto v = numbers<5>(in, line_number);
    platform::draw_line(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]), i(v[4]));
  } else if (command == "point") {
    auto v = numbers<3>(in, line_number);
    platform::draw_point(fb, i(v[0]), i(v[1]), i(v[2]));
  } else if (command == "circle") {
    auto v = numbers<4>(in, line_number);
    platform::draw_circle(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]));
  } else if (command == "arc") {
    auto v = numbers<6>(in, line_number);
    platform::draw_arc(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]), v[4], v[5]);
  } else if (command == "paint") {
    auto v = numbers<4>(in, line_number);
    platform::flood_fill(fb, i(v[0]), i(v[1]), i(v[2]), i(v[3]));
  } else if (command == "dots") {
    auto v = numbers<6>(in, line_number);
    const int step = std::max(1, i(v[4]));
    for (int y = i(v[1]); y <= i(v[3]); y += step)
      for (int x = i(v[0]); x <= i(v[2]); x += step) platform::draw_point(fb, x, y, i(v[5]));
  } else if (command == "parabola") {
    auto v = numbers<10>(in, line_number);
    const double ox = v[0], oy = v[1], sx = v[2], sy = v[3], a = v[5], b = v[6], k = v[7];
    const int colour = i(v[4]);
    bool have_previous = false;
    int px = 0, py = 0;
    for (double x = v[8]; x <= v[9] + 1e-9; x += 1.0 / sx) {
      const int sxp = i(ox + x * sx), syp = i(oy - (a * x * x + b * x + k) * sy);
      if (have_previous) platform::draw_line(fb, px, py, sxp, syp, colour);
      px = sxp, py = syp, have_previous = true;
    }
  } else if (command == "text") {
    auto v = numbers<4>(in, line_number);
    const std::string text = quoted_text(in, line_number);
    for (std::size_t c = 0; c < text.size(); ++c)
      platform::draw_text_cell(fb, i(v[0]), i(v[1]) + static_cast<int>(c), static_cast<unsigned char>(text[c]), i(v[2]),
                               i(v[3]));
  } else if (command == "big") {
    auto v = numbers<5>(in, line_number);
    const std::string text = quoted_text(in, line_number);
    const int sx = i(v[2]), sy = i(v[3]);
    for (std::size_t c = 0; c < text.size(); ++c) {
      const auto& rows = platform::font_glyph(static_cast<unsigned char>(text[c]));
      for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit)
          if (rows[static_cast<std::size_t>(row)] & (0x80 >> bit)) {
            const int x = i(v[0]) + (static_cast<int>(c) * 8 + bit) * sx, y = i(v[1]) + row * sy;
            platform::fill_box(fb, x, y, x + sx - 1, y + sy - 1, i(v[4]));
          }
    }
  } else {
    throw Failure{"line " + std::to_string(line_number) + ": unknown command " + command};
  }
}

std::vector<std::uint8_t> memory_image_file(const platform::Framebuffer& fb) {
  const auto memory = platform::display_memory(fb);
  std::vector<std::uint8_t> file{0xFD, 0x00, 0xB8, 0x00, 0x00};  // marker, segment 0xB800, offset 0
  file.push_back(static_cast<std::uint8_t>(memory.size() & 0xFF));
  file.push_back(static_cast<std::uint8_t>(memory.size() >> 8));
  file.insert(file.end(), memory.begin(), memory.end());
  return file;
}

std::string cpp_source(const std::vector<std::uint8_t>& bytes, const std::string& description) {
  std::ostringstream out;
  out << "// Generated by title_picture_tool from " << description << "; do not edit.\n"
      << "#include \"startup/title_picture.h\"\n\nnamespace startup {\n\nnamespace {\n"
      << "const std::uint8_t title_picture_bytes[" << bytes.size() << "] = {";
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (k % 20 == 0) out << "\n   ";
    out << ' ' << static_cast<int>(bytes[k]) << ',';
  }
  out << "\n};\n}  // namespace\n\n"
      << "std::span<const std::uint8_t> shipped_title_picture() { return title_picture_bytes; }\n\n"
      << "}  // namespace startup\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::cerr << "usage: title_picture_tool DESCRIPTION.txt OUT.PIC OUT.cpp [ICON.png ICON.svg]\n";
    return 2;
  }
  std::ifstream description(argv[1]);
  if (!description) {
    std::cerr << "title_picture_tool: cannot read " << argv[1] << "\n";
    return 1;
  }
  platform::Framebuffer fb;
  try {
    std::string line;
    for (int line_number = 1; std::getline(description, line); ++line_number) draw_command(fb, line, line_number);
  } catch (const Failure& failure) {
    std::cerr << argv[1] << ": " << failure.message << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes = memory_image_file(fb);
  std::ofstream pic(argv[2], std::ios::binary);
  pic.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream cpp(argv[3]);
  cpp << cpp_source(bytes, "tools/title_picture/title_picture.txt");
  if (!pic || !cpp) {
    std::cerr << "title_picture_tool: cannot write the outputs\n";
    return 1;
  }
#if COURSE_DESKTOP_ICON
  if (argc == 6) {
    constexpr int icon_size = 256;
    std::ofstream svg(argv[5]);
    svg << title_picture::icon_svg(fb);
    if (!title_picture::write_icon_png(argv[4], fb, icon_size) || !svg) {
      std::cerr << "title_picture_tool: cannot write the icons\n";
      return 1;
    }
  }
#else
  if (argc == 6) {
    std::cerr << "title_picture_tool: this build makes no icons\n";
    return 1;
  }
#endif
  return 0;
}
