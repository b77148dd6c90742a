// Whether a screen's text stays inside the panels it is drawn in: the
// check of a translated lesson, whose texts are longer than the English.
#pragma once

#include <string>
#include <vector>

#include "shell/screen.h"

namespace course::testing {

// The cells of `grid` (the decoded text rows, UTF-8, "·" for a cell without
// a font character) that hold a character and overlap a panel's frame or
// its outside on the panel's rows, as "row R column C 'x'" (1-based).
inline std::vector<std::string> text_over_panel_frames(const std::vector<std::string>& grid,
                                                       const std::vector<shell::Panel>& panels) {
  std::vector<std::string> found;
  for (std::size_t row = 0; row < grid.size(); ++row) {
    const std::string& line = grid[row];
    int column = 0;
    for (std::size_t at = 0; at < line.size(); ++column) {
      std::size_t length = 1;
      while (at + length < line.size() && (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80) ++length;
      const std::string cell = line.substr(at, length);
      at += length;
      if (cell == " " || cell == "\u00b7") continue;
      const int x1 = 8 * column, x2 = x1 + 7, y1 = 8 * static_cast<int>(row), y2 = y1 + 7;
      for (const shell::Panel& panel : panels) {
        const shell::Box& outer = panel.outer;
        const shell::Box& inside = panel.inside;
        const bool overlaps = x1 <= outer.x2 && x2 >= outer.x1 && y1 <= outer.y2 && y2 >= outer.y1;
        const bool within = x1 >= inside.x1 && x2 <= inside.x2 && y1 >= inside.y1 && y2 <= inside.y2;
        if (overlaps && !within) {
          found.push_back("row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " '" + cell + "'");
          break;
        }
      }
    }
  }
  return found;
}

}  // namespace course::testing
