// Scoring of the Real Numbers unit in practice and in the unit test: a
// student who types every expected answer is counted right in every lesson.
// The keys are typed by a driver that reads the run's trace as it goes: at
// each answer it types the expected text, at the navigation bar the right
// arrow.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <streambuf>
#include <string>

#include "platform/backends/headless/headless_platform.h"
#include "shared/shared_state.h"
#include "shell/tests/student_driver.h"
#include "startup/shared_tables.h"
#include "testing/headless_run.h"
#include "units/real_numbers/real_numbers_program.h"

namespace real_numbers {
namespace {

using course::testing::trace_event;
using course::testing::trace_field;

// Supplies one line of keys each time the key script is used up.
class AnsweringStudent : public std::streambuf {
 public:
  // Answers `problems` problems (right, or with "<Enter>" on a blank when
  // `answer_right` is false), each followed by the right arrow, then stops.
  AnsweringStudent(int problems, bool answer_right) : problems_left_(problems), answer_right_(answer_right) {}
  void watch(const platform::HeadlessPlatform& platform) { platform_ = &platform; }

 protected:
  int_type underflow() override {
    const std::optional<std::string> keys = next_keys();
    if (!keys) return traits_type::eof();
    line_ = *keys + "\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  std::optional<std::string> next_keys() {
    int answers = 0;
    int judged = 0;
    std::string expected;
    for (const std::string& line : platform_->trace_lines()) {
      if (trace_event(line) == "answer") {
        ++answers;
        expected = trace_field(line, "expected");
      }
      if (trace_event(line) == "judged") ++judged;
    }
    if (answers > judged) return answer_right_ ? "\"" + expected + "\"" : std::string("\"9\" <Enter>");
    if (problems_left_ == 0) return std::nullopt;
    --problems_left_;
    return std::string("<Right>");
  }

  const platform::HeadlessPlatform* platform_ = nullptr;
  int problems_left_;
  bool answer_right_;
  std::string line_;
};

struct UnitRun {
  std::unique_ptr<course::SharedState> shared = std::make_unique<course::SharedState>();
  std::vector<std::string> trace;
};

UnitRun run_with_student(const std::string& first_keys, AnsweringStudent& student, std::uint32_t seed) {
  UnitRun run;
  startup::fill_text_tables(*run.shared);
  startup::build_shared_images(*run.shared);
  run.shared->student_first_name = "Ana";
  std::istream more_keys(&student);
  platform::HeadlessConfig config;
  config.data_dir = course::testing::make_temp_dir();
  config.trace_in_memory = true;
  config.seed = seed;
  config.key_script = first_keys;
  config.more_keys = &more_keys;
  platform::HeadlessPlatform platform(config);
  student.watch(platform);
  try {
    real_numbers::run(platform, *run.shared);
  } catch (const platform::ScriptEnded&) {
  }
  run.trace = platform.trace_lines();
  return run;
}

int count(const UnitRun& run, const char* event) {
  int n = 0;
  for (const std::string& line : run.trace) n += trace_event(line) == event;
  return n;
}

constexpr int slot = 1;

TEST(RealNumbersScoring, UnitTestCountsEveryLessonsRightAnswers) {
  for (std::uint32_t seed : {3u, 11u}) {
    AnsweringStudent student(20, true);
    const UnitRun run = run_with_student("\"5\"", student, seed);
    ASSERT_EQ(count(run, "judged"), 20) << seed;
    EXPECT_EQ(count(run, "praise"), 20) << seed;
    for (int lesson = 1; lesson <= 4; ++lesson) {
      EXPECT_EQ(run.shared->progress[slot][lesson][course::field_test_items], 5) << seed << " lesson " << lesson;
      EXPECT_EQ(run.shared->progress[slot][lesson][course::field_test_correct], 5) << seed << " lesson " << lesson;
      // The test leaves the practice counts alone.
      EXPECT_EQ(run.shared->progress[slot][lesson][course::field_practice_tried], 0) << seed;
    }
    EXPECT_EQ(run.shared->progress[slot][course::unit_lesson][course::field_status], course::status_mastered);
  }
}

TEST(RealNumbersScoring, UnitTestAllWrongFails) {
  AnsweringStudent student(20, false);
  const UnitRun run = run_with_student("\"5\"", student, 5);
  ASSERT_EQ(count(run, "judged"), 20);
  int correct = 0;
  for (int lesson = 1; lesson <= 4; ++lesson) correct += run.shared->progress[slot][lesson][course::field_test_correct];
  EXPECT_EQ(correct, count(run, "praise"));
  EXPECT_LT(correct, 16);
  EXPECT_EQ(run.shared->progress[slot][course::unit_lesson][course::field_status], course::status_worked_on);
}

TEST(RealNumbersScoring, PracticeRunOfNineIsMastered) {
  for (int lesson = 1; lesson <= 4; ++lesson) {
    AnsweringStudent student(9, true);
    const UnitRun run = run_with_student("\"" + std::to_string(lesson) + "\" \"3\"", student, 17);
    EXPECT_EQ(count(run, "praise"), 9) << "lesson " << lesson;
    EXPECT_EQ(run.shared->progress[slot][lesson][course::field_practice_tried], 9) << "lesson " << lesson;
    EXPECT_EQ(run.shared->progress[slot][lesson][course::field_practice_correct], 9) << "lesson " << lesson;
    EXPECT_EQ(run.shared->progress[slot][lesson][course::field_status], course::status_mastered) << lesson;
  }
}

TEST(RealNumbersScoring, ReturnHandsBackToTheVolumeMenu) {
  AnsweringStudent student(0, true);
  const UnitRun run = run_with_student("\"6\"", student, 1);
  int handovers = 0;
  for (const std::string& line : run.trace)
    if (trace_event(line) == "handover") {
      ++handovers;
      EXPECT_NE(line.find("VESKO1"), std::string::npos) << line;
    }
  EXPECT_EQ(handovers, 1);
}

}  // namespace
}  // namespace real_numbers
