// The progress report's texts: the printed listing column for column and
// the cells of a screen page.
#include "menu/report_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menu/volume_data.h"

namespace menu {
namespace {

// Entries are indexed by unit slot, lesson and field. The empty braces zero the rest, so lessons
// not set here must print as 0 tried and 0 correct.
course::ProgressMatrix practice_fixture() {
  course::ProgressMatrix progress{};
  progress[1][1][course::field_practice_tried] = 9;
  progress[1][1][course::field_practice_correct] = 7;
  progress[1][2][course::field_practice_tried] = 4;
  progress[1][2][course::field_practice_correct] = 4;
  progress[3][3][course::field_practice_tried] = 6;
  progress[3][3][course::field_practice_correct] = 3;
  // Volume 2 data that the volume-1 report must not show.
  progress[4][1][course::field_practice_tried] = 8;
  return progress;
}

TEST(PrinterReport, MarySmithListingColumnForColumn) {
  // Indexed by unit slot. Slot 3 is the last unit of volume 1, so its 16 must reach the Linear
  // Equations Test row. The 20 in slot 4 belongs to volume 2 and must not appear.
  std::array<std::int16_t, 10> totals{};
  totals[3] = 16;
  totals[4] = 20;
  const auto units = report_units(volume_one(), practice_fixture(), totals);
  // Tried numbers end in one column and Correct numbers start in one: the 20 ends below the 9,
  // while the 16 begins below the 7 and runs one column further right.
  const std::vector<std::string> expected{
      "Progress Report for Mary Smith:",
      "",
      "",
      "                           Tried                 Correct",
      "Real Numbers",
      "",
      "Add/Subtract Integers         9                     7 ",
      "",
      "Multiply/Divide Integers      4                     4 ",
      "",
      "Rational Numbers              0                     0 ",
      "",
      "Absolute Value                0                     0 ",
      "",
      "Real Numbers Test             0                     0 ",
      "",
      "",
      "Variables",
      "",
      "Combining Like Terms          0                     0 ",
      "",
      "Simplifying Expressions       0                     0 ",
      "",
      "Evaluating Expressions        0                     0 ",
      "",
      "Writing Expressions           0                     0 ",
      "",
      "Variables Test                0                     0 ",
      "",
      "",
      "Linear Equations ",
      "",
      "Solving Equations             0                     0 ",
      "",
      "Simplifying Equations         0                     0 ",
      "",
      "Graphing Equations            6                     3 ",
      "",
      "Word Problems                 0                     0 ",
      "",
      "Linear Equations Test        20                     16 ",
      "",
      "",
  };
  // The vectors are compared whole, so trailing blanks, the blank in the heading "Linear Equations
  // " and the number of empty lines all count.
  EXPECT_EQ(printer_report_lines("Mary", "Smith", units), expected);
}

TEST(PrinterReport, VolumeTwoListsItsFourUnitsInOrder) {
  const auto units = report_units(volume_two(), practice_fixture(), std::array<std::int16_t, 10>{});
  const auto lines = printer_report_lines("Jo", "Doe", units);
  std::vector<std::string> headings;
  // Four lines precede the first heading. Each unit then takes 13 lines: heading, blank, five rows
  // each followed by a blank, and one more blank. The headings therefore stand at 4, 17, 30 and
  // 43.
  for (std::size_t i = 4; i < lines.size(); i += 13) headings.push_back(lines[i]);
  EXPECT_EQ(headings, (std::vector<std::string>{"Inequalities", "Factoring Monomials", "Polynomials",
                                                "Problem Solving"}));
  // The first lesson row comes two lines below the first heading. Its 8 is the tried count the
  // fixture sets for slot 4, lesson 1.
  EXPECT_EQ(lines[6], "Solving Inequalities          8                     0 ");
}

// The text a screen page shows in one row, as the screen would after
// printing every placed text of that row in order.
std::string page_row(const std::vector<PlacedText>& page, int row) {
  // Columns are 1-based and a row is 40 wide, so each text must fit within columns 1 to 40. A
  // later text overwrites an earlier one, as on the screen.
  std::string line(40, ' ');
  for (const PlacedText& placed : page)
    if (placed.row == row)
      for (std::size_t i = 0; i < placed.text.size(); ++i)
        line[static_cast<std::size_t>(placed.column - 1) + i] = placed.text[i];
  return line;
}

TEST(ScreenReport, PageCellsForOneUnit) {
  std::array<std::int16_t, 10> totals{};
  totals[3] = 16;
  const auto units = report_units(volume_one(), practice_fixture(), totals);
  // This is an assertion that stops the test, because units[0] and units[2] are indexed below.
  ASSERT_EQ(units.size(), 3u);

  const auto first = screen_page(units[0]);
  EXPECT_EQ(page_row(first, 7), "         Real Numbers                   ");
  EXPECT_EQ(page_row(first, 9), "                          Tried Correct ");
  EXPECT_EQ(page_row(first, 12), "  Add/Subtract Integers     9       7   ");
  // No test taken: Tried " 0", Correct 0 (the digits at columns 29 and 37).
  EXPECT_EQ(page_row(first, 20), "  Real Numbers Test         0       0   ");

  // Sixteen correct test items: "20", and 16 at columns 36 and 37.
  const auto third = screen_page(units[2]);
  // Rows lie two apart from row 12: lesson 3 is at 12 + 2 * 2 = 16 and the test, as fifth row, at
  // 20. Unlike in the listing, both numbers end in a fixed column here, 29 and 37.
  EXPECT_EQ(page_row(third, 20), "  Linear Equations Test    20      16   ");
  EXPECT_EQ(page_row(third, 16), "  Graphing Equations        6       3   ");
}

TEST(ReportNumbers, CountsAndTestTried) {
  // A number that is not negative has a blank where the minus sign would stand, and a blank
  // follows every number. Hence 0 takes three characters, 16 takes four and -2 takes three.
  EXPECT_EQ(count_text(0), " 0 ");
  EXPECT_EQ(count_text(16), " 16 ");
  EXPECT_EQ(count_text(-2), "-2 ");
  // A test taken with nothing right looks like no test at all.
  EXPECT_EQ(test_tried_text(0), " 0");
  EXPECT_EQ(test_tried_text(1), "20");
}

}  // namespace
}  // namespace menu
