// The unit as a student meets it: signed in through the start-up program
// and the volume-2 menu, every lesson in every mode and the unit test, and
// back to the volume menu, which stores the counts in the unit's slot and
// colours the unit's status box by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <streambuf>

#include "app/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shell/tests/student_driver.h"
#include "testing/headless_run.h"
#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {
namespace {

using course::testing::repeat;
using course::testing::trace_event;
using course::testing::trace_field;

// A student at the keyboard of a whole course run: menu and navigation keys
// from a plan; each answer the program waits for typed right, or wrong
// (the other sign first, or another first digit) after a "!wrong" in the
// plan, until a "!right"; the space bar whenever it is waited for.
class CourseStudent : public std::streambuf {
 public:
  explicit CourseStudent(std::vector<std::string> plan) : plan_(plan.begin(), plan.end()) {}
  void attach(const platform::HeadlessPlatform& platform) { platform_ = &platform; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    line_ = next_line();
    if (line_.empty()) return traits_type::eof();
    line_ += '\n';
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  static std::string wrong_form(std::string text) {
    char& first = text[0];
    if (first == '<' || first == '>') first = first == '<' ? '>' : '<';
    else first = first == '1' ? '2' : '1';
    return "\"" + text + "\" <Enter>";
  }

  std::string next_line() {
    const auto& lines = platform_->trace_lines();
    for (; seen_ < lines.size(); ++seen_) {
      const std::string& line = lines[seen_];
      const std::string event = trace_event(line);
      if (event == "answer" && trace_field(line, "kind") != "line") {
        expected_ = trace_field(line, "expected");
        answer_pending_ = true;
      } else if (event == "judged") {
        answer_pending_ = false;
      } else if (event == "pause" && trace_field(line, "seconds") == "space-bar") {
        space_pending_ = true;
      } else if (event == "key") {
        space_pending_ = false;
      }
    }
    if (answer_pending_) {
      answer_pending_ = false;
      return right_ ? "\"" + expected_ + "\"" : wrong_form(expected_);
    }
    if (space_pending_) {
      space_pending_ = false;
      return "<Space>";
    }
    while (!plan_.empty()) {
      std::string key = plan_.front();
      plan_.pop_front();
      if (key == "!wrong" || key == "!right") {
        right_ = key == "!right";
        continue;
      }
      return key.front() == '<' ? key : "\"" + key + "\"";
    }
    return {};
  }

  std::deque<std::string> plan_;
  const platform::HeadlessPlatform* platform_ = nullptr;
  std::size_t seen_ = 0;
  bool answer_pending_ = false;
  bool space_pending_ = false;
  bool right_ = true;
  std::string expected_;
  std::string line_;
};

struct CourseRun {
  explicit CourseRun(std::vector<std::string> unit_plan) : student(with_sign_in(std::move(unit_plan))), keys(&student) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.seed = 14;
    config.trace_in_memory = true;
    config.more_keys = &keys;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    student.attach(*platform);
    auto shared = std::make_unique<course::SharedState>();
    exit_status = course::run_course(*platform, *shared, "TAMRI2");
  }
  static std::vector<std::string> with_sign_in(std::vector<std::string> plan) {
    std::vector<std::string> keys{"ann", "<Enter>", "lee", "<Enter>", "1"};
    keys.insert(keys.end(), plan.begin(), plan.end());
    return keys;
  }
  // Fields 1..4 (practice tried and correct, test tried and correct) of a
  // lesson of the unit, as stored in STUDENTS.DAT.
  std::string stored_counts(int lesson) const {
    std::ifstream in(dir / "STUDENTS.DAT", std::ios::binary);
    const std::vector<std::uint8_t> record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string digits = course::progress_digits_of(record);
    return digits.substr(course::progress_position(unit_slot(), lesson, 1), 4);
  }
  std::vector<std::string> events(const std::string& event) const {
    return course::testing::events_of(platform->trace_lines(), event);
  }
  // The colour of the unit's status box on the volume menu (row 10, its
  // corner at (52, 82)).
  int status_box_colour() const { return platform->display().pixels().pixel(52, 82); }

  std::filesystem::path dir = course::testing::make_temp_dir();
  CourseStudent student;
  std::istream keys;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  int exit_status = -1;
};

std::vector<std::string> every_mode_of(int lesson) {
  std::vector<std::string> plan{std::to_string(lesson), "1", "<Right>", "<Left>", "2", "<Right>", "<Left>", "3"};
  for (const auto& key : repeat(4, "<Right>")) plan.push_back(key);
  plan.insert(plan.end(), {"<Left>", "4"});
  return plan;
}

TEST(InequalitiesThroughTheVolumeMenu, EveryLessonEveryModeAndTheTestAreStoredOnTheWayBack) {
  std::vector<std::string> plan;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    const auto keys = every_mode_of(lesson);
    plan.insert(plan.end(), keys.begin(), keys.end());
  }
  plan.push_back("5");
  for (const auto& key : repeat(20, "<Right>")) plan.push_back(key);
  plan.push_back("6");
  const CourseRun run(plan);
  EXPECT_EQ(run.exit_status, 0);

  const auto handovers = run.events("handover");
  ASSERT_EQ(handovers.size(), 3u);
  EXPECT_EQ(trace_field(handovers[1], "name"), "tamri14");
  EXPECT_EQ(trace_field(handovers[2], "name"), "VESKO2");

  // Two problems in modes 1 and 2, five in practice, per lesson; 20 test items.
  const auto problems = run.events("problem");
  ASSERT_EQ(problems.size(), 4u * 9u + 20u);
  std::array<std::array<int, 5>, 5> seen{};
  for (const auto& line : problems) {
    EXPECT_EQ(trace_field(line, "program"), "TAMRI14");
    const int lesson = std::stoi(trace_field(line, "lesson"));
    seen.at(static_cast<std::size_t>(lesson)).at(std::stoul(trace_field(line, "mode"))) += 1;
    // The record's fields under their names; money without binary noise.
    EXPECT_FALSE(trace_field(line, "N10").empty()) << line;
    EXPECT_FALSE(trace_field(line, "P1").empty()) << line;
    if (lesson == 3) {
      EXPECT_FALSE(trace_field(line, "P8").empty()) << line;
    }
    if (lesson <= 3) {
      EXPECT_FALSE(trace_field(line, "fraction_flag").empty()) << line;
    } else {
      EXPECT_LE(trace_field(line, "N2").size(), 4u) << line;
    }
  }
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(seen[lesson], (std::array<int, 5>{0, 2, 2, 5, 5})) << "lesson " << lesson;
  }
  // Every answer right: mode 2, practice and the test are praised.
  EXPECT_EQ(run.events("praise").size(), 4u * (2u + 5u) + 20u);
  for (const auto& line : run.events("judged")) EXPECT_EQ(trace_field(line, "right"), "true") << line;

  for (int lesson = 1; lesson <= 4; ++lesson) EXPECT_EQ(run.stored_counts(lesson), "5555") << "lesson " << lesson;
  EXPECT_EQ(run.status_box_colour(), 1) << "the test was passed";
}

TEST(InequalitiesThroughTheVolumeMenu, AFailedTestColoursTheStatusBoxAsNotPassed) {
  // Five items right, fifteen wrong (the switch takes effect when the
  // navigation key after item 5 is read).
  std::vector<std::string> plan{"5"};
  for (const auto& key : repeat(4, "<Right>")) plan.push_back(key);
  plan.push_back("!wrong");
  for (const auto& key : repeat(16, "<Right>")) plan.push_back(key);
  plan.push_back("6");
  const CourseRun run(plan);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.events("praise").size(), 5u);
  int correct = 0;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    const std::string counts = run.stored_counts(lesson);
    EXPECT_EQ(counts.substr(0, 3), "005") << "lesson " << lesson;
    correct += counts[3] - '0';
  }
  EXPECT_EQ(correct, 5);
  EXPECT_EQ(run.status_box_colour(), 2);
}

}  // namespace
}  // namespace inequalities
