// Printing on the 25 x 40 text grid and reading the grid back from the
// pixels. Reading back is what headless runs and tests use to see the
// screen as text, so it goes straight over the pixel buffer and finds a
// cell's character through a hash of its eight row bytes.
#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "platform/raster/text.h"

namespace platform {

namespace {

constexpr int cell_size = 8;

// How a read-back cell is written in the decoded text: characters 1 to 6
// as their pictures, the rest as themselves.
constexpr std::string_view symbol_texts[] = {"", "☺", "☻", "♥", "♦", "♣", "♠"};
constexpr std::string_view unreadable_cell = "·";

std::uint64_t pack_rows(const std::array<std::uint8_t, 8>& rows) {
  std::uint64_t key = 0;
  for (const std::uint8_t row : rows) key = (key << 8) | row;
  return key;
}

// Glyph pictures (row bytes packed into one number) to the character they
// show. Printable ASCII is entered last so that it wins should a symbol
// ever share a picture with it.
const std::unordered_map<std::uint64_t, unsigned char>& glyph_lookup() {
  static const auto lookup = [] {
    std::unordered_map<std::uint64_t, unsigned char> map;
    for (unsigned char ch = 1; ch <= 6; ++ch) map[pack_rows(font_glyph(ch))] = ch;
    for (const ExtraGlyph& extra : extra_glyphs()) map[pack_rows(font_glyph(extra.code))] = extra.code;
    for (unsigned char ch = 33; ch <= 126; ++ch) map[pack_rows(font_glyph(ch))] = ch;
    map.erase(0);  // an empty cell is a blank, decoded before the lookup
    return map;
  }();
  return lookup;
}

}  // namespace

std::string screen_text_from_utf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      text += static_cast<char>(lead);
      ++at;
      continue;
    }
    std::size_t length = 1;
    while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80) ++length;
    const std::string_view character = utf8.substr(at, length);
    char code = '?';
    for (const ExtraGlyph& extra : extra_glyphs()) {
      if (extra.utf8 == character) code = static_cast<char>(extra.code);
    }
    text += code;
    at += length;
  }
  return text;
}

std::string utf8_from_screen_text(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    std::string_view as_utf8;
    if (code > 0x7F) {
      for (const ExtraGlyph& extra : extra_glyphs()) {
        if (extra.code == code) as_utf8 = extra.utf8;
      }
    }
    if (as_utf8.empty()) {
      utf8 += ch;
    } else {
      utf8 += as_utf8;
    }
  }
  return utf8;
}

void draw_text_cell(Framebuffer& fb, int row, int column, unsigned char ch, int ink, int paper) {
  const std::array<std::uint8_t, 8>& glyph = font_glyph(ch);
  const int left = cell_size * (column - 1);
  const int top = cell_size * (row - 1);
  for (int y = 0; y < cell_size; ++y) {
    for (int x = 0; x < cell_size; ++x) {
      fb.set_pixel(left + x, top + y, (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0 ? ink : paper);
    }
  }
}

void Display::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, text_rows);
  cursor_column_ = std::clamp(column, 1, text_columns);
}

void Display::print(std::string_view text) {
  for (const char ch : text) {
    if (ch == '\n') {
      new_line();
      continue;
    }
    draw_text_cell(framebuffer_, cursor_row_, cursor_column_, static_cast<unsigned char>(ch));
    if (++cursor_column_ > text_columns) {
      if (&ch != &text.back()) ++overflowed_prints_;
      new_line();
    }
  }
}

void Display::print_at(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

void Display::new_line() {
  // Intentionally no scrolling: the course never prints below row 25, so the
  // cursor simply stays on the bottom row.
  cursor_column_ = 1;
  cursor_row_ = std::min(cursor_row_ + 1, text_rows);
}

void Display::clear() {
  framebuffer_.clear();
  cursor_row_ = 1;
  cursor_column_ = 1;
}

std::vector<std::string> decode_text_grid(const Framebuffer& fb) {
  const auto& pixels = fb.pixels();
  const auto& lookup = glyph_lookup();
  std::vector<std::string> lines;
  lines.reserve(text_rows);
  for (int row = 0; row < text_rows; ++row) {
    std::string line;
    line.reserve(text_columns);
    for (int column = 0; column < text_columns; ++column) {
      std::array<std::uint8_t, 8> rows{};
      bool blank = true;
      bool two_colour = true;  // only colours 0 and 3
      for (int y = 0; y < cell_size; ++y) {
        const std::size_t start =
            static_cast<std::size_t>((row * cell_size + y) * screen_width + column * cell_size);
        std::uint8_t bits = 0;
        for (int x = 0; x < cell_size; ++x) {
          const std::uint8_t colour = pixels[start + static_cast<std::size_t>(x)];
          if (colour != 0) blank = false;
          if (colour == 3) {
            bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
          } else if (colour != 0) {
            two_colour = false;
          }
        }
        rows[static_cast<std::size_t>(y)] = bits;
      }
      if (blank) {
        line += ' ';
        continue;
      }
      const auto found = two_colour ? lookup.find(pack_rows(rows)) : lookup.end();
      if (found == lookup.end()) {
        line += unreadable_cell;
      } else if (found->second <= 6) {
        line += symbol_texts[found->second];
      } else if (found->second > 126) {
        line += utf8_from_screen_text(std::string(1, static_cast<char>(found->second)));
      } else {
        line += static_cast<char>(found->second);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace platform
