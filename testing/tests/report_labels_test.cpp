// The progress report names every lesson and unit test the way the unit's
// own contents menu does, read off both screens of the running course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/course_runner.h"
#include "runner/program_registry.h"
#include "testing/scripted_student.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "testing/headless_run.h"

namespace {

std::string trimmed(std::string text) {
  const auto end = text.find_last_not_of(" \xc2\xb7");
  text.erase(end == std::string::npos ? 0 : end + 1);
  const auto start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Columns [from, to) of a row of the decoded text grid (one cell a column;
// a cell holding no character reads as a middle dot).
std::string cells(const std::string& row, int from, int to) {
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < row.size();) {
    const std::size_t width = static_cast<unsigned char>(row[i]) >= 0x80 ? 2 : 1;
    columns.push_back(row.substr(i, width));
    i += width;
  }
  std::string out;
  for (int c = from; c < to && c <= static_cast<int>(columns.size()); ++c)
    out += columns[static_cast<std::size_t>(c - 1)] == "\xc2\xb7" ? " " : columns[static_cast<std::size_t>(c - 1)];
  return trimmed(out);
}

TEST(ReportLabels, EveryUnitsReportNamesItsLessonsAsItsContentsMenuDoes) {
  for (int volume = 1; volume <= 2; ++volume) {
    // The report pages of a student of this volume, one per unit.
    course::ScriptedStudent student;
    student.plan({"ann", "<Enter>", "lee", "<Enter>", volume == 1 ? "4" : "5", "1", volume == 1 ? "5" : "6"});
    platform::HeadlessConfig config;
    config.data_dir = course::testing::make_temp_dir();
    config.more_keys = student.keys();
    config.trace_in_memory = true;
    platform::HeadlessPlatform platform(config);
    student.attach(platform);
    course::SharedState shared;
    course::FileRecordStore store(platform);
    ASSERT_EQ(course::run_course(platform, shared, store, volume == 1 ? "TAMRI1" : "TAMRI2", {}), 0);
    const auto& pages = student.pause_screens();

    std::size_t page = 0;
    for (const course::ProgramInfo& program : course::course_programs()) {
      if (!program.is_unit() || program.volume() != volume) continue;
      ASSERT_LT(page, pages.size()) << program.name();
      // The unit's contents menu: the run ends at its first wait for a key.
      course::testing::HeadlessRun run;
      run.start = std::string(program.name());
      const auto contents = course::testing::run_headless(run).screen_text;
      for (int item = 1; item <= 5; ++item) {
        const std::string menu_name = cells(contents[static_cast<std::size_t>(8 + 2 * (item - 1) - 1)], 14, 40);
        const std::string report_name = cells(pages[page][static_cast<std::size_t>(12 + 2 * (item - 1) - 1)], 3, 28);
        EXPECT_FALSE(menu_name.empty()) << program.name() << " item " << item;
        EXPECT_EQ(report_name, menu_name) << program.name() << " item " << item;
      }
      ++page;
    }
    EXPECT_EQ(page, pages.size());
  }
}

}  // namespace
