// One student in two courses at once (two browsers, two desktops) on one
// data directory: each course signs in, works and saves from the matrix it
// holds, in every order, and the record keeps the runs of both.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "shared/progress_codec.h"
#include "shared/file_record_store.h"
#include "shared/record_format.h"
#include "shared/student_records.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// Counts the errors reported to it instead of acting on them, so that a test can demand that a
// whole run raised none.
struct CountingHandler : platform::ErrorHandler {
  int calls = 0;
  void handle(int) override { ++calls; }
};

// A course on the directory: its own platform (own files and locks), its
// own state, as a second process or a second page's course has.
struct Course {
  // The store is built on *platform, so the platform is made first. Members are destroyed in
  // reverse order of declaration, so with platform declared above store the store also goes first.
  explicit Course(const fs::path& dir) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    store = std::make_unique<FileRecordStore>(*platform);
  }
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<FileRecordStore> store;
  SharedState shared;
  StudentRecordState records;
  CountingHandler handler;
};

struct Step {
  enum class Does { sign_in, practise, take_test, save } does;
  int course = 0;  // 0 or 1
  int unit = 0;
  int lesson = 0;
  int tried = 0;
  int right = 0;
  std::array<int, 4> test_right{};  // per lesson
};
Step sign_in(int course) { return {.does = Step::Does::sign_in, .course = course}; }
Step save(int course) { return {.does = Step::Does::save, .course = course}; }
// A Practice run as the lesson flow leaves it: `tried` problems, `right` of them right.
Step practise(int course, int unit, int lesson, int tried, int right) {
  return {.does = Step::Does::practise, .course = course, .unit = unit, .lesson = lesson, .tried = tried,
          .right = right};
}
// A unit test: 5 items of each lesson, so many right.
Step take_test(int course, int unit, std::array<int, 4> right) {
  return {.does = Step::Does::take_test, .course = course, .unit = unit, .test_right = right};
}

// One count of the matrix. The value has to be 0 to 9, because expected_digits turns it into a
// single character.
struct Cell {
  int unit, lesson, field, value;
};
struct Interleaving {
  const char* name;
  std::vector<Step> steps;
  std::vector<Cell> stored;  // every other count stays 0
};
void PrintTo(const Interleaving& interleaving, std::ostream* out) { *out << interleaving.name; }

// Plays one step on the course handed in; step.course is not looked at here, the caller has
// already chosen by it.
void run_step(Course& c, const Step& step) {
  ProgressMatrix& progress = c.shared.progress;
  switch (step.does) {
    case Step::Does::sign_in:
      c.shared.student_last_name = "Smith";
      c.shared.student_first_name = "Mary";
      look_up_student(*c.store, *c.platform, c.handler, c.shared, c.records);
      compute_unit_statuses(c.shared, c.records);
      break;
    case Step::Does::practise:
      // The counts replace those in the matrix, they are not added: 9 tried after an earlier 5
      // leaves 9, not 14.
      progress[step.unit][step.lesson][field_practice_tried] = static_cast<std::int16_t>(step.tried);
      progress[step.unit][step.lesson][field_practice_correct] = static_cast<std::int16_t>(step.right);
      apply_lesson_statuses(progress, 0.8f);
      break;
    case Step::Does::take_test:
      // Lessons run from 1 in the matrix but from 0 in test_right, so lesson 3 takes
      // test_right[2].
      for (int lesson = 1; lesson <= 4; ++lesson) {
        progress[step.unit][lesson][field_test_items] = 5;
        progress[step.unit][lesson][field_test_correct] = static_cast<std::int16_t>(step.test_right[lesson - 1]);
      }
      break;
    case Step::Does::save:
      save_progress(*c.store, *c.platform, c.handler, c.shared, c.records);
      break;
  }
}

// Builds the digit string from all zeros and overwrites one character per cell, so a cell listed
// twice would keep its later value. For practice(3, 1, 5, 4) it puts '5' and '4' at the two
// practice positions of unit 3, lesson 1.
std::string expected_digits(const std::vector<Cell>& cells) {
  std::string digits(progress_string_length, '0');
  for (const Cell& cell : cells)
    digits[progress_position(cell.unit, cell.lesson, cell.field)] = static_cast<char>('0' + cell.value);
  return digits;
}

std::vector<Cell> practice(int unit, int lesson, int tried, int right) {
  return {{unit, lesson, field_practice_tried, tried}, {unit, lesson, field_practice_correct, right}};
}
std::vector<Cell> test(int unit, std::array<int, 4> right) {
  std::vector<Cell> cells;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    cells.push_back({unit, lesson, field_test_items, 5});
    cells.push_back({unit, lesson, field_test_correct, right[static_cast<std::size_t>(lesson - 1)]});
  }
  return cells;
}
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr int A = 0;
constexpr int B = 1;

// A save must write what its course changed, not all it holds. In the case ending in
// ASaveThatLeftItAlone, A saves 3 tried and 1 right in lesson 1, B then saves 6 and 6 there, and
// A, which has not signed in again, saves once more after work in unit 2; the record must keep 6
// and 6. Where both changed the same lesson the later save wins as a whole: the two tests of unit
// 2 end as 5, 0, 5, 0, with no count of the first left.
const Interleaving interleavings[] = {
    {"BothSignedInEachSavesALessonOfItsOwn",
     {sign_in(A), sign_in(B), practise(A, 3, 1, 5, 4), practise(B, 3, 2, 6, 6), save(A), save(B)},
     practice(3, 1, 5, 4) + practice(3, 2, 6, 6)},
    {"TheOtherOrderOfSaves",
     {sign_in(A), sign_in(B), practise(A, 3, 1, 5, 4), practise(B, 3, 2, 6, 6), save(B), save(A)},
     practice(3, 1, 5, 4) + practice(3, 2, 6, 6)},
    {"OneSignsInAfterTheOtherSaved",
     {sign_in(A), practise(A, 1, 1, 3, 3), save(A), sign_in(B), practise(B, 1, 2, 2, 1), save(B)},
     practice(1, 1, 3, 3) + practice(1, 2, 2, 1)},
    {"BothRedidOneLessonTheLaterSaveStays",
     {sign_in(A), sign_in(B), practise(A, 1, 1, 9, 2), practise(B, 1, 1, 5, 5), save(B), save(A)},
     practice(1, 1, 9, 2)},
    {"ACourseSavingTwiceKeepsTheOthersRunBetween",
     {sign_in(A), sign_in(B), practise(A, 1, 1, 5, 5), save(A), practise(B, 1, 2, 4, 4), save(B),
      practise(A, 1, 3, 7, 7), save(A)},
     practice(1, 1, 5, 5) + practice(1, 2, 4, 4) + practice(1, 3, 7, 7)},
    {"ALaterRunOfTheOtherIsNotUndoneByASaveThatLeftItAlone",
     {sign_in(A), sign_in(B), practise(A, 1, 1, 3, 1), save(A), practise(B, 1, 1, 6, 6), save(B),
      practise(A, 2, 1, 2, 2), save(A)},
     practice(1, 1, 6, 6) + practice(2, 1, 2, 2)},
    {"AUnitTestBesideALessonOfTheSameUnit",
     {sign_in(A), sign_in(B), take_test(A, 3, {4, 4, 3, 5}), practise(B, 3, 1, 5, 5), save(A), save(B)},
     test(3, {4, 4, 3, 5}) + practice(3, 1, 5, 5)},
    {"TwoTestsOfAUnitAreNeverMixed",
     {sign_in(A), sign_in(B), take_test(A, 2, {1, 2, 3, 4}), take_test(B, 2, {5, 0, 5, 0}), save(A), save(B)},
     test(2, {5, 0, 5, 0})},
    {"EachCourseSignsInAgainAfterItsSave",
     {sign_in(A), sign_in(B), practise(A, 7, 4, 8, 8), save(A), sign_in(A), practise(B, 6, 2, 1, 0), save(B),
      sign_in(B), practise(A, 7, 1, 5, 3), save(A)},
     practice(7, 4, 8, 8) + practice(6, 2, 1, 0) + practice(7, 1, 5, 3)},
};

class TwoCoursesOneRecord : public ::testing::TestWithParam<Interleaving> {
 protected:
  void SetUp() override {
    // The random suffix keeps cases and parallel runs out of one another's records.
    dir = fs::temp_directory_path() / ("two_courses_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the file byte for byte; a file that was not written reads as an empty string, so the
  // comparison fails instead of the read.
  std::string file(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir;
};

TEST_P(TwoCoursesOneRecord, KeepsTheRunsOfBoth) {
  // Both courses live through all steps, so each keeps the matrix it signed in with while the
  // other saves.
  std::array<std::unique_ptr<Course>, 2> courses{std::make_unique<Course>(dir), std::make_unique<Course>(dir)};
  for (const Step& step : GetParam().steps) run_step(*courses[static_cast<std::size_t>(step.course)], step);
  const ProgressRecord want = make_progress_record("Smith", "Mary", expected_digits(GetParam().stored));
  // The whole file is compared, so a second record appended for the same student would fail here
  // too, not just a wrong digit.
  EXPECT_EQ(file("STUDENTS.DAT"), std::string(want.begin(), want.end())) << "one record, with both courses' runs";
  EXPECT_EQ(courses[0]->handler.calls + courses[1]->handler.calls, 0);

  // Signed in afresh, the student sees it all.
  Course fresh(dir);
  // A new course starts with a state of its own, so the runs it shows can come from the directory
  // alone.
  run_step(fresh, sign_in(0));
  EXPECT_EQ(encode_progress(fresh.shared.progress), expected_digits(GetParam().stored));
}

// GoogleTest builds test names from these strings, so each name in the table has to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Interleavings, TwoCoursesOneRecord, ::testing::ValuesIn(interleavings),
                         [](const auto& info) { return std::string(info.param.name); });

// A course alone writes its matrix as it did before there was a second
// course to merge with: a record holding characters that are not digits
// (read as 0) comes back in the stored form, every digit from the matrix.
TEST(OneCourseOneRecord, ASaveWritesTheWholeMatrixAsBefore) {
  const fs::path dir = fs::temp_directory_path() / ("one_course_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  std::string garbled(progress_string_length, '0');
  // Both places are outside the lesson practised below, so they turn into '0' just because the
  // save writes the whole matrix, not the changed cells alone.
  garbled[progress_position(1, 1, 1)] = 'x';
  garbled[progress_position(4, 2, 3)] = '?';
  const ProgressRecord before = make_progress_record("Smith", "Mary", garbled);
  // The stream is a temporary, closed at the end of this statement, so the record is written out
  // before the course opens it.
  std::ofstream(dir / "STUDENTS.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
  Course course(dir);
  run_step(course, sign_in(0));
  run_step(course, practise(0, 5, 3, 4, 4));
  run_step(course, save(0));
  std::ifstream in(dir / "STUDENTS.DAT", std::ios::binary);
  const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ProgressRecord want = make_progress_record("Smith", "Mary", expected_digits(practice(5, 3, 4, 4)));
  EXPECT_EQ(stored, std::string(want.begin(), want.end()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace course
