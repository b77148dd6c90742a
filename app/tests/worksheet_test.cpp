// Worksheets: every lesson of every unit gives its problems from the seed,
// the answer key is what the course accepts when typed, the PDF renders,
// and a wrong unit or lesson names the valid choices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/course_runner.h"
#include "app/program_registry.h"
#include "app/worksheet.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// The slots in the order course_programs() lists them. The tests below loop over this list, so a
// newly listed unit is covered without editing them.
std::vector<int> built_units() {
  std::vector<int> slots;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit()) slots.push_back(program.row->slot);
  return slots;
}

// Types `answers` one after another into a Practice run of the lesson with
// the same seed; returns the judgements.
std::vector<bool> judged_when_typed(int slot, int lesson, std::uint32_t seed, const std::vector<std::string>& answers,
                                    int problems) {
  testing::StudentDriver student;
  // For 12 problems this is the lesson, "3", eleven <Right> and one more "3" after the ninth, 14
  // entries in all. The order must match practice_plan in worksheet.cpp, or the typed answers
  // would meet other problems than those on the sheet.
  std::vector<std::string> plan{std::to_string(lesson), "3"};
  for (int p = 1; p < problems; ++p) {
    plan.push_back("<Right>");
    if (p % 9 == 0) plan.push_back("3");
  }
  student.plan(plan);
  std::vector<std::string> typed;
  for (const std::string& answer : answers) typed.push_back("\"" + answer + "\"");
  student.typed_answers(typed);
  platform::HeadlessConfig config;
  config.more_keys = student.keys();
  // The judgements are read from trace_lines() once the run is over, so the trace has to be kept
  // in memory.
  config.trace_in_memory = true;
  config.seed = seed;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  std::string name;
  // run_course takes a program's name, not a slot, so the unit is looked up first.
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit() && program.row->slot == slot) name = std::string(program.name());
  SharedState shared;
  run_course(platform, shared, name, {});
  std::vector<bool> judged;
  for (const std::string& line : platform.trace_lines())
    if (testing::trace_event(line) == "judged") judged.push_back(testing::trace_field(line, "right") == "true");
  // This can only shorten the list. Judgements beyond the typed answers are dropped, while too few
  // leave it short, so the caller's comparison with one true per answer fails.
  judged.resize(std::min(judged.size(), answers.size()));
  return judged;
}

TEST(Worksheet, EveryLessonGivesItsProblemsAndAKeyTheCourseAccepts) {
  for (int slot : built_units()) {
    for (int lesson = 1; lesson <= 4; ++lesson) {
      const std::string where = "unit " + std::to_string(slot) + " lesson " + std::to_string(lesson);
      Worksheet sheet;
      // Twelve problems are more than one run of nine, so the plan's second choice of Practice is
      // exercised too.
      ASSERT_EQ(make_worksheet({.unit = slot, .lesson = lesson, .count = 12, .seed = 31}, sheet), "") << where;
      ASSERT_EQ(sheet.items.size(), 12u) << where;
      std::vector<std::string> answers;
      for (const WorksheetItem& item : sheet.items) {
        EXPECT_FALSE(item.answers.empty()) << where;
        for (const std::string& answer : item.answers) {
          EXPECT_FALSE(answer.empty()) << where;
          answers.push_back(answer);
        }
      }
      // The judgements come back as one flat list, so the answers of all items were joined in
      // asking order. The seed must again be 31, or this run would pose different problems.
      const std::vector<bool> judged = judged_when_typed(slot, lesson, 31, answers, 12);
      EXPECT_EQ(judged, std::vector<bool>(answers.size(), true)) << where;

      Worksheet again;
      make_worksheet({.unit = slot, .lesson = lesson, .count = 12, .seed = 31}, again);
      // Stops the test when the sizes differ, because the loop below indexes both sheets with the
      // same i.
      ASSERT_EQ(again.items.size(), sheet.items.size());
      for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        EXPECT_EQ(again.items[i].answers, sheet.items[i].answers) << where << " item " << i + 1;
        EXPECT_EQ(again.items[i].screen.pixels(), sheet.items[i].screen.pixels()) << where << " item " << i + 1;
      }
    }
  }
}

TEST(Worksheet, PdfOfTwentyProblemsRendersAsPages) {
  const fs::path dir = testing::make_temp_dir();
  Worksheet sheet;
  ASSERT_EQ(make_worksheet({.unit = built_units().front(), .lesson = 1, .count = 20, .seed = 4}, sheet), "");
  const fs::path pdf = dir / "sheet.pdf";
  ASSERT_EQ(write_worksheet_pdf(sheet, pdf.string()), 0);
  ASSERT_GT(fs::file_size(pdf), 1000u);
  // Counting pages needs pdftoppm. Where the command is not installed, the size check above is the
  // only check of the finished file.
  if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
    const std::string render = "pdftoppm -r 40 -png '" + pdf.string() + "' '" + (dir / "page").string() + "'";
    ASSERT_EQ(std::system(render.c_str()), 0);
    int pages = 0;
    // Adds 1 for each PNG. The directory is fresh, so these are the rendered pages, and sheet.pdf
    // beside them adds 0.
    for (const auto& entry : fs::directory_iterator(dir)) pages += entry.path().extension() == ".png";
    EXPECT_EQ(pages, 4) << "three pages of eight problems at the most, then the key";
  }
  // The parent folder does not exist, so the file cannot be created, and the failure must come
  // back as a return value.
  EXPECT_EQ(write_worksheet_pdf(sheet, (dir / "no such folder" / "x.pdf").string()), 53);
  fs::remove_all(dir);
}

TEST(Worksheet, AWrongUnitOrLessonNamesTheValidChoices) {
  Worksheet sheet;
  // The unit is checked before the lesson, so each request here has just one wrong value, and its
  // message must list the choices for that value.
  const std::string unit = make_worksheet({.unit = 9, .lesson = 1}, sheet);
  EXPECT_NE(unit.find("--unit 1  Real Numbers"), std::string::npos) << unit;
  const std::string lesson = make_worksheet({.unit = 1, .lesson = 7}, sheet);
  EXPECT_NE(lesson.find("--lesson 4  Absolute Value"), std::string::npos) << lesson;
}

}  // namespace
}  // namespace course
