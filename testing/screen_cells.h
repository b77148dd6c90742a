// Reading the decoded text grid cell by cell: a row with every cell that
// decodes to more than one byte (an undecoded cell's "·", a picture
// character) as one '#', so that a column of the grid is an index into the
// string.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/raster/framebuffer.h"
#include "platform/raster/text.h"

namespace course::testing {

// Row `row` (1-based) of the grid, one character a cell.
inline std::string grid_row(const std::vector<std::string>& grid, int row) {
  const std::string& line = grid.at(static_cast<std::size_t>(row - 1));
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (static_cast<unsigned char>(line[i]) >= 0x80) {
      out += '#';
      while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}
// The cells from (row, column), `length` of them.
inline std::string cells(const std::vector<std::string>& grid, int row, int column, std::size_t length) {
  return grid_row(grid, row).substr(static_cast<std::size_t>(column - 1), length);
}
// The cells from (row, column), as many as `text` has: equal to `text`
// where it is printed there.
inline std::string text_at(const std::vector<std::string>& grid, int row, int column, const std::string& text) {
  return cells(grid, row, column, text.size());
}
// A text expected at (row, column) of the grid.
struct TextAt {
  int row;
  int column;
  std::string text;
};
// Every expected text that the grid does not show where it is placed, one
// line each with what stands there instead; "" when all of them are shown.
inline std::string texts_not_shown(const std::vector<std::string>& grid, std::initializer_list<TextAt> expected) {
  std::string missing;
  for (const TextAt& t : expected) {
    const std::string shown = text_at(grid, t.row, t.column, t.text);
    if (shown != t.text)
      missing += "(" + std::to_string(t.row) + ", " + std::to_string(t.column) + "): \"" + t.text + "\" but \"" +
                 shown + "\"\n";
  }
  return missing;
}
// The whole screen as text, every row ended by '\n', for failure messages
// and searches.
inline std::string screen_text(const platform::Framebuffer& fb) {
  std::string out;
  for (const auto& line : platform::decode_text_grid(fb)) out += line + "\n";
  return out;
}

}  // namespace course::testing
