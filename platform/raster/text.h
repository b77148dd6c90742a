// The 25 x 40 text grid over the graphics screen: an 8 x 8 font of the
// course's own (printable ASCII, the characters 1 to 6: two faces, heart,
// diamond, club, spade, and the accented letters and signs of Spanish), printing at a 1-based (row, column) cell in colour 3
// on colour 0, repainting the whole cell, and a text cursor that printing
// advances.
#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/framebuffer.h"

namespace platform {

inline constexpr int text_rows = 25;
inline constexpr int text_columns = 40;

// A character the font draws beyond ASCII: its byte in the course's
// single-byte screen text and the character in UTF-8.
struct ExtraGlyph {
  unsigned char code;
  std::string_view utf8;
};
std::span<const ExtraGlyph> extra_glyphs();

// UTF-8 text (a translated message) as single-byte screen text, one byte a
// cell: ASCII as itself, the font's extra characters as their codes, any
// other character as '?' (a catalogue check keeps translations to what the
// font draws).
std::string screen_text_from_utf8(std::string_view utf8);
// Single-byte screen text back as UTF-8 (the inverse for ASCII and the
// extra characters; other bytes as they are).
std::string utf8_from_screen_text(std::string_view text);

// Rows of the 8 x 8 cell picture of a character, top first, bit 7 leftmost.
// Characters without a picture of their own are blank.
const std::array<std::uint8_t, 8>& font_glyph(unsigned char ch);

// The screen as the programs see it: pixels plus the text cursor.
class Display {
 public:
  Framebuffer& pixels() { return framebuffer_; }
  const Framebuffer& pixels() const { return framebuffer_; }

  // Moves the text cursor to (row, column), both 1-based; clamped to the grid.
  void locate(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }

  // Prints text at the cursor and advances it; past column 40 the cursor
  // goes on at column 1 of the next row (the bottom row stays the last:
  // nothing scrolls). A '\n' in the text moves to the next row.
  void print(std::string_view text);
  // Prints at (row, column): locate + print.
  void print_at(int row, int column, std::string_view text);
  // Moves the cursor to column 1 of the next row.
  void new_line();
  // Clears the whole screen to colour 0 and homes the cursor.
  void clear();
  // How many times printing ran past column 40 onto the next row: a text
  // too long for its place (counted for checks of translated screens; the
  // course itself never relies on running over the edge).
  int overflowed_prints() const { return overflowed_prints_; }

 private:
  Framebuffer framebuffer_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int overflowed_prints_ = 0;
};

// Paints one character cell (row, column 1-based) with the character in
// colour `ink` on `paper`.
void draw_text_cell(Framebuffer& fb, int row, int column, unsigned char ch, int ink = 3, int paper = 0);

// The text grid read back from the pixels: a cell whose colour-3 pixels on
// colour 0 form a font character gives that character, a blank cell a blank,
// any other cell "·". 25 lines of 40 characters, UTF-8.
std::vector<std::string> decode_text_grid(const Framebuffer& fb);

}  // namespace platform
