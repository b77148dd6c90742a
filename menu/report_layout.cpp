/*
 * Gathers a volume's progress into one record per unit, then lays these out either as cells for a
 * screen page or as whole lines for a printed listing. Both layouts take the same units and the
 * same number texts, so they show the same counts and differ only in placement. Nothing here
 * draws, prints or changes the progress.
 */
#include "menu/report_layout.h"

namespace menu {

namespace {

// Pads `line` with blanks so that `text` starts at the 1-based `column`.
void put_at_column(std::string& line, int column, std::string_view text) {
  // Only pads, never cuts: a line that already reaches the column gets the text directly behind
  // it. Column 28 on an empty line means 27 blanks first.
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() < start) line.resize(start, ' ');
  line += text;
}

// The columns must rise from left to right, since text is only ever appended.
std::string line_with(std::string_view first, int column_two, std::string_view second, int column_three,
                      std::string_view third) {
  std::string line(first);
  put_at_column(line, column_two, second);
  put_at_column(line, column_three, third);
  return line;
}

// Printer columns of the Tried and Correct values and their headings.
constexpr int printer_tried_heading = 28;
constexpr int printer_correct_heading = 50;
// Two to the right of the heading: the sign's blank takes column 30 and a single digit lands in
// 31, beneath the word.
constexpr int printer_tried_column = 30;
constexpr int printer_correct_column = 52;

// Screen page cells.
constexpr int screen_heading_row = 7;
constexpr int screen_heading_column = 10;
constexpr int screen_columns_row = 9;
constexpr int screen_first_lesson_row = 12;
constexpr int screen_name_column = 3;
constexpr int screen_tried_column = 28;
constexpr int screen_correct_column = 36;

}  // namespace

// Heading and names are views, so the texts behind them must outlive the returned units.
std::vector<ReportUnit> report_units(const VolumeData& volume, const course::ProgressMatrix& progress,
                                     std::span<const std::int16_t> unit_test_total, course::Language language) {
  std::vector<ReportUnit> units;
  for (int i = 0; i < volume.unit_count; ++i) {
    // The volume's own tables count from 0, the matrix and the totals by unit number: with
    // first_unit 4, i = 1 reads contents_items[1] but progress[5].
    const int unit = volume.first_unit + i;
    ReportUnit report{.heading = course::tr(language, volume.contents_items[static_cast<std::size_t>(i)]),
                      .names = volume.lesson_names[static_cast<std::size_t>(i)]};
    // Translates the report's own copy; the volume's table stays as it is.
    for (std::string_view& name : report.names) name = course::tr(language, name);
    for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
      const auto& fields = progress[static_cast<std::size_t>(unit)][static_cast<std::size_t>(lesson)];
      report.practice_tried[static_cast<std::size_t>(lesson - 1)] = fields[course::field_practice_tried];
      report.practice_correct[static_cast<std::size_t>(lesson - 1)] = fields[course::field_practice_correct];
    }
    // A unit beyond the end of the totals keeps 0 and so reads as a test not tried.
    if (static_cast<std::size_t>(unit) < unit_test_total.size())
      report.test_total = unit_test_total[static_cast<std::size_t>(unit)];
    units.push_back(report);
  }
  return units;
}

std::string count_text(int count) {
  if (count < 0) return "-" + std::to_string(-count) + " ";
  return " " + std::to_string(count) + " ";
}

// Two characters either way, so the last digit stands under the digit of a lesson's " 5 ".
std::string test_tried_text(int test_total) { return test_total == 0 ? " 0" : "20"; }

std::vector<PlacedText> screen_page(const ReportUnit& unit, course::Language language) {
  std::vector<PlacedText> page{
      // The screen's headings stand five columns apart: a language may need
      // shorter words there than on the printer.
      {screen_columns_row, 27, std::string(course::trc(language, "narrow column heading", "Tried"))},
      {screen_columns_row, 33, std::string(course::trc(language, "narrow column heading", "Correct"))},
      {screen_heading_row, screen_heading_column, std::string(unit.heading)},
  };
  for (int i = 0; i < lessons_per_unit; ++i) {
    // Every second row: the lessons stand on 12, 14, 16 and 18, which puts the unit test on 20.
    const int row = screen_first_lesson_row + 2 * i;
    const auto index = static_cast<std::size_t>(i);
    page.push_back({row, screen_name_column, std::string(unit.names[index])});
    page.push_back({row, screen_tried_column, count_text(unit.practice_tried[index])});
    page.push_back({row, screen_correct_column, count_text(unit.practice_correct[index])});
  }
  const int test_row = screen_first_lesson_row + 2 * lessons_per_unit;
  page.push_back({test_row, screen_name_column, std::string(unit.names[lessons_per_unit])});
  page.push_back({test_row, screen_tried_column, test_tried_text(unit.test_total)});
  // A two-digit total moves one column left so that its last digit lines up
  // with the lessons' one-digit counts.
  page.push_back({test_row, unit.test_total > 9 ? screen_correct_column - 1 : screen_correct_column,
                  count_text(unit.test_total)});
  return page;
}

std::vector<std::string> printer_report_lines(std::string_view first_name, std::string_view last_name,
                                              std::span<const ReportUnit> units, course::Language language) {
  std::vector<std::string> lines;
  lines.push_back(course::format_message(course::tr(language, "Progress Report for {1} {2}:"), {first_name, last_name}));
  lines.emplace_back();
  lines.emplace_back();
  lines.push_back(line_with("", printer_tried_heading, course::tr(language, "Tried"), printer_correct_heading,
                            course::tr(language, "Correct")));
  for (const ReportUnit& unit : units) {
    lines.emplace_back(unit.heading);
    for (int i = 0; i < lessons_per_unit; ++i) {
      const auto index = static_cast<std::size_t>(i);
      lines.emplace_back();
      lines.push_back(line_with(unit.names[index], printer_tried_column, count_text(unit.practice_tried[index]),
                                printer_correct_column, count_text(unit.practice_correct[index])));
    }
    lines.emplace_back();
    // The total keeps its column here even with two digits: 16 fills columns 53 and 54.
    lines.push_back(line_with(unit.names[lessons_per_unit], printer_tried_column, test_tried_text(unit.test_total),
                              printer_correct_column, count_text(unit.test_total)));
    // Each unit therefore takes 13 lines, the last one included; with the four opening lines,
    // three units make 43.
    lines.emplace_back();
    lines.emplace_back();
  }
  return lines;
}

}  // namespace menu
