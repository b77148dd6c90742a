// The throw-away eighth unit where the course shows the units it has: its
// entry on the volume menu, whose choice range grows by one, and its
// problems on a worksheet, printed by the rules its own record gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/trace_writer.h"
#include "runner/headless_student.h"
#include "teachers/worksheet.h"
#include "testing/headless_run.h"
#include "testing/menu_fixtures.h"

namespace sums {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(EighthUnit, IsAnEntryOfItsVolumeMenuWhoseChoiceRangeGrowsByOne) {
  struct Case {
    const char* choice;
    const char* handover;  // "" for none
  };
  // Entry 5 is the eighth unit; 7 is now the way out, the report moved to 6.
  const Case cases[] = {{"5", "tamri18"}, {"7", ""}};
  for (const Case& c : cases) {
    course::testing::HeadlessRun run;
    run.start = "VESKO2";
    run.keys = std::string(menu::testing::sign_in_mary) + "\"" + c.choice + "\"";
    const auto result = course::testing::run_headless(run);
    EXPECT_EQ(result.exit_status, 0) << c.choice;
    const auto handovers = result.events("handover");
    if (*c.handover == '\0') {
      EXPECT_THAT(result.screen(), HasSubstr("Sums"));
      EXPECT_THAT(result.screen(), HasSubstr("Your choice? (1-7) 7"));
      EXPECT_TRUE(handovers.empty()) << c.choice;
    } else {
      ASSERT_EQ(handovers.size(), 1u) << c.choice;
      EXPECT_THAT(handovers[0], HasSubstr(c.handover)) << c.choice;
    }
  }
}

// The PDF's text as pdftotext reads it, pages split by form feeds.
std::string pdf_text(const std::string& pdf_bytes) {
  const course::testing::ScopedTempDir dir;
  const std::filesystem::path pdf = dir.path / "sheet.pdf", text = dir.path / "sheet.txt";
  std::ofstream(pdf, std::ios::binary) << pdf_bytes;
  const std::string command = "pdftotext '" + pdf.string() + "' '" + text.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(text, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EighthUnit, AWorksheetPosesItsProblemsByItsOwnPrintRules) {
  course::Worksheet sheet;
  ASSERT_EQ(course::make_worksheet({.unit = 8, .lessons = {1, 3}, .count = 16, .seed = 5}, sheet), "");
  EXPECT_EQ(sheet.unit_title, "Sums");
  EXPECT_EQ(sheet.lesson_titles, (std::vector<std::string>{"Two Numbers", "Tens"}));
  ASSERT_EQ(sheet.items.size(), 16u);
  const std::string text = pdf_text(course::worksheet_pdf(sheet, {}));
  for (const course::WorksheetItem& item : sheet.items) {
    const int a = std::stoi(platform::field_value_text(item.problem_fields, "a"));
    const int b = std::stoi(platform::field_value_text(item.problem_fields, "b"));
    EXPECT_EQ(item.answers, std::vector<std::string>{std::to_string(a + b)});
    EXPECT_THAT(text, HasSubstr(std::to_string(a) + " + " + std::to_string(b) + " ="));
  }
  // The unit's paper words for its message, never the screen's.
  EXPECT_THAT(text, HasSubstr("Write the sum."));
  EXPECT_THAT(text, Not(HasSubstr("Enter the sum.")));
  // Its print area, the rows of the problem, puts all 16 on the first page
  // (the whole work area would take two) and the key on the second.
  const std::size_t first_page_end = text.find('\f');
  ASSERT_NE(first_page_end, std::string::npos);
  EXPECT_THAT(text.substr(0, first_page_end), HasSubstr("16."));
  EXPECT_THAT(text.substr(first_page_end), HasSubstr("Answer key"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
}

}  // namespace
}  // namespace sums
