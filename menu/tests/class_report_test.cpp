// The teacher's class report against what the course itself shows: for a
// class spread over a roster and two progress files, every row carries the
// numbers of that student's on-screen progress report; the CSV survives
// names with commas, quotes and letters beyond ASCII; nothing is written.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/course_runner.h"
#include "menu/class_report.h"
#include "menu/tests/menu_fixtures.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/progress_codec.h"
#include "shell/tests/student_driver.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

namespace fs = std::filesystem;
using testing::progress_record;
using testing::read_file;
using testing::roster_record;
using testing::write_file;

struct Student {
  std::string first;
  std::string last;
};

// Digits a record may hold: practice tried 0..9 with correct up to it, test
// items right 0..5 of each lesson.
std::string random_digits(std::mt19937& random) {
  // Every place starts as '0', so the digits the loop leaves alone read as untried;
  // progress_position gives the place of each field, four fields to a lesson.
  std::string digits(course::progress_string_length, '0');
  for (int unit = 1; unit <= 7; ++unit)
    for (int lesson = 1; lesson <= 4; ++lesson) {
      // One record digit holds each count, so tried stays within 0..9. With tried 7 the next line
      // draws correct from 0..7, since the remainder is taken by tried + 1.
      const int tried = static_cast<int>(random() % 10);
      const int correct = tried == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(tried + 1));
      const int test = static_cast<int>(random() % 6);
      digits[course::progress_position(unit, lesson, 1)] = static_cast<char>('0' + tried);
      digits[course::progress_position(unit, lesson, 2)] = static_cast<char>('0' + correct);
      // Field 3 is nonzero only where an item was right. If all four lessons of a unit drew 0
      // right while this digit said '5', the class report would show 20 tried and the screen 0,
      // and the comparison of the two would fail.
      digits[course::progress_position(unit, lesson, 3)] = test > 0 ? '5' : '0';
      digits[course::progress_position(unit, lesson, 4)] = static_cast<char>('0' + test);
    }
  return digits;
}

// A dozen students: four the roster sends to CLASS2.DAT, two it keeps on
// STUDENTS.DAT with a lower mastery ratio, one whose roster entry names a
// path outside the directory (the course ignores it), five only on file.
struct ClassDirectory {
  ClassDirectory() {
    // The fixed seed gives the same twelve records on every run, so a failure can be repeated.
    std::mt19937 random(1220);
    std::string roster, students, class2;
    for (int i = 0; i < 12; ++i) {
      // The students are Kida to Kidl; the mastery ratio test picks out Kide and Kidf, the pair at
      // i = 4 and 5, by these names. Moving the branches below would break it.
      const Student s{"Kid" + std::string(1, static_cast<char>('a' + i)), "Lee"};
      class_list.push_back(s);
      const std::string record = progress_record(s.last, s.first, random_digits(random));
      if (i < 4) {
        roster += roster_record(s.last, s.first, "CLASS2.DAT", 80);
        class2 += record;
        // This record carries no practice digits, so a reader that took STUDENTS.DAT over the
        // roster's CLASS2.DAT would report zeros for these four, and the comparison with the
        // screen would show it.
        students += progress_record(s.last, s.first);  // a stale record the roster overrides
      } else if (i < 6) {
        roster += roster_record(s.last, s.first, "STUDENTS.DAT", 50);
        students += record;
      } else if (i == 6) {
        // The 50 here must have no effect: the ratio test expects 0.8 for this student, as for
        // those without a roster entry.
        roster += roster_record(s.last, s.first, "../etc/x", 50);
        students += record;
      } else {
        students += record;
      }
    }
    write_file(dir / "ROSTER.DAT", roster);
    write_file(dir / "STUDENTS.DAT", students);
    write_file(dir / "CLASS2.DAT", class2);
  }
  ~ClassDirectory() { fs::remove_all(dir); }

  std::vector<ClassReportRow> rows() const {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    platform::HeadlessPlatform platform(config);
    std::vector<course::ClassMember> members;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void, and this one returns the rows.
    EXPECT_EQ(course::read_class_progress(platform, members), 0);
    return class_report_rows(members);
  }

  // The initializer runs before the constructor body, so the directory exists by the time the
  // three files are written; the destructor removes it with whatever the course runs left there.
  fs::path dir = course::testing::make_temp_dir();
  std::vector<Student> class_list;
};

// The screen pages of a student's report in one volume: the text grid at
// every wait for the space bar.
std::vector<std::vector<std::string>> report_pages(const fs::path& dir, const Student& s, int volume) {
  // Declared before the platform, so it is destroyed after it: the platform reads its keys from
  // this driver for the whole run.
  course::testing::StudentDriver student;
  std::string first = s.first, last = s.last;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char above 127 may have.
  for (char& ch : first) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (char& ch : last) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The menu choices shift by one between the volumes, as volume 1 lists three units and volume 2
  // four: the report is choice 4 or 5, and leaving the course is 5 or 6.
  student.plan({first, "<Enter>", last, "<Enter>", volume == 1 ? "4" : "5", "1", volume == 1 ? "5" : "6"});
  platform::HeadlessConfig config;
  config.data_dir = dir;
  config.more_keys = student.keys();
  config.trace_in_memory = true;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  course::SharedState shared;
  EXPECT_EQ(course::run_course(platform, shared, volume == 1 ? "TAMRI1" : "TAMRI2", {}), 0);
  return student.pause_screens();
}

// The last two numbers of a grid row: the Tried and Correct columns.
std::pair<int, int> counts_of(const std::string& row) {
  std::istringstream words(row);
  std::vector<std::string> tokens;
  for (std::string word; words >> word;)
    if (word.find_first_not_of("-0123456789") == std::string::npos) tokens.push_back(word);
  // Taking the last two leaves aside any number earlier in the row. The row must hold at least two
  // numbers, which a lesson or test row of the report does.
  return {std::stoi(tokens[tokens.size() - 2]), std::stoi(tokens[tokens.size() - 1])};
}

TEST(ClassReport, EveryRowHasTheNumbersOfThatStudentsOnScreenReport) {
  const ClassDirectory directory;
  const std::string roster_before = read_file(directory.dir / "ROSTER.DAT");
  const std::string class2_before = read_file(directory.dir / "CLASS2.DAT");
  // The class is read once, before any course run touches the directory, so the file comparisons
  // below judge the class reader alone.
  const std::vector<ClassReportRow> rows = directory.rows();
  ASSERT_EQ(rows.size(), 12u * 7 * 5) << "every student, unit and lesson, and each unit's test";
  EXPECT_EQ(read_file(directory.dir / "ROSTER.DAT"), roster_before);
  EXPECT_EQ(read_file(directory.dir / "CLASS2.DAT"), class2_before);

  for (const Student& s : directory.class_list) {
    std::vector<const ClassReportRow*> own;
    for (const ClassReportRow& row : rows)
      if (row.first_name == s.first && row.last_name == s.last) own.push_back(&row);
    // 7 units with 4 lessons and a test each make 35 rows. The walk below indexes them without
    // further checks, so the count has to be certain first.
    ASSERT_EQ(own.size(), 35u) << s.first;
    std::size_t next = 0;
    for (int volume = 1; volume <= 2; ++volume) {
      const auto pages = report_pages(directory.dir, s, volume);
      // Three pages and four pages of five rows use up exactly the 35 rows; another page count
      // would put next out of step or past the end.
      ASSERT_EQ(pages.size(), volume == 1 ? 3u : 4u) << s.first;
      for (const auto& page : pages) {
        for (int line = 0; line < 5; ++line, ++next) {
          const ClassReportRow& row = *own[next];
          // The entries stand on every other grid row: 11, 13, 15 and 17 for the lessons, 19 for
          // the unit test.
          const std::string& grid_row = page[static_cast<std::size_t>(11 + 2 * line)];
          EXPECT_NE(grid_row.find(row.lesson), std::string::npos) << s.first << " " << row.lesson;
          EXPECT_EQ(counts_of(grid_row), std::make_pair(row.tried, row.correct)) << s.first << " " << row.lesson;
        }
      }
    }
  }
}

TEST(ClassReport, StatusesFollowTheStudentsMasteryRatio) {
  const ClassDirectory directory;
  for (const ClassReportRow& row : directory.rows()) {
    // A test row has no practice counts to hold against the ratio, so only the 28 lesson rows of
    // each student are checked.
    if (row.lesson.ends_with("Test")) continue;
    // Kide and Kidf have 50 in the roster, hence 0.5. The rest expect 0.8, Kidg included, whose
    // roster entry also says 50 but is ignored.
    const float ratio = row.first_name == "Kide" || row.first_name == "Kidf" ? 0.5f : 0.8f;
    EXPECT_EQ(row.status, course::lesson_status(row.tried, row.correct, ratio)) << row.first_name << row.lesson;
  }
}

// An RFC 4180 reader, just enough to read back what the export wrote.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  // One record is open from the start, and each CR LF closes it and opens the next. Text ending in
  // CR LF therefore leaves one empty record, which is removed at the end.
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      // A doubled quote has to be tested before a closing one, or the first of the pair would end
      // the field. "O""Neil, Jr" in the file becomes O"Neil, Jr, its comma kept because the field
      // is still quoted.
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      records.back().push_back(field);
      field.clear();
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
      ++i;
    } else {
      field += ch;
    }
  }
  records.pop_back();  // after the last line end
  return records;
}

TEST(ClassReport, CsvNamesWithCommasQuotesAndAccentsRoundTrip) {
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT",
             progress_record("O\"Neil, Jr", "Zo\xc3\xab", "91") + progress_record("Lee", "Ann", "42"));
  platform::HeadlessConfig config;
  config.data_dir = dir;
  platform::HeadlessPlatform platform(config);
  std::vector<course::ClassMember> members;
  ASSERT_EQ(course::read_class_progress(platform, members), 0);
  const auto csv = read_csv(class_report_csv(class_report_rows(members)));
  ASSERT_EQ(csv.size(), 1u + 2 * 35);
  EXPECT_EQ(csv[0], (std::vector<std::string>{"last name", "first name", "volume", "unit", "lesson", "tried",
                                              "correct", "test score", "status"}));
  EXPECT_EQ(csv[1], (std::vector<std::string>{"O\"Neil, Jr", "Zo\xc3\xab", "1", "Real Numbers",
                                              "Add/Subtract Integers", "9", "1", "0", "worked on"}));
  EXPECT_EQ(csv[36][0], "Lee");
  EXPECT_FALSE(fs::exists(dir / "ROSTER.DAT")) << "the report creates no file";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace menu
