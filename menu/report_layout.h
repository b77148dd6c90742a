// The texts of the progress report, apart from any screen or printer: the
// rows and columns of a screen page and the lines of the printed listing.
// Counts appear as numbers: a blank (or "-") for the sign, the digits and one
// blank behind, so a one-digit count stands one column right of where it is
// placed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/volume_data.h"
#include "shared/messages.h"
#include "shared/progress_matrix.h"

namespace menu {

// What the report shows of one unit.
struct ReportUnit {
  std::string_view heading;  // the unit's contents entry
  LessonNames names;         // four lessons, then the unit test
  std::array<int, lessons_per_unit> practice_tried{};
  std::array<int, lessons_per_unit> practice_correct{};
  int test_total = 0;  // unit_test_total
};

// The units of a volume in report order, from the progress matrix and the
// test totals (index = unit 1..9) that the last lookup left.
// Headings and names are in `language` (screen text, as the printer takes
// it too: its lines are counted in columns like the screen's).
std::vector<ReportUnit> report_units(const VolumeData& volume, const course::ProgressMatrix& progress,
                                     std::span<const std::int16_t> unit_test_total,
                                     course::Language language = course::Language::english);

// A count as the report prints it: " 5 ", " 16 ", "-1 ".
std::string count_text(int count);
// The unit test's Tried column: "20" once any test item was right, else " 0".
std::string test_tried_text(int test_total);

struct PlacedText {
  int row;
  int column;
  std::string text;
  bool operator==(const PlacedText&) const = default;
};

// The texts of one screen page, each at its 1-based cell.
std::vector<PlacedText> screen_page(const ReportUnit& unit, course::Language language = course::Language::english);

// The printed listing up to (not including) the closing form feed: heading,
// two empty lines, the column heading, then every unit's block.
std::vector<std::string> printer_report_lines(std::string_view first_name, std::string_view last_name,
                                              std::span<const ReportUnit> units,
                                              course::Language language = course::Language::english);

}  // namespace menu
