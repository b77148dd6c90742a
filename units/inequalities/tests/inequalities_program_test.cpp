// The unit as a student meets it: signed in through the start-up program
// and the volume-2 menu, every lesson in every mode and the unit test, and
// back to the volume menu, which stores the counts in the unit's slot and
// colours the unit's status box by the test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/unit_test_names.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {
namespace {

using namespace course::unit_tests;

// The course from the start-up program with Ann Lee signed in, who picks
// the volume menu's first unit and then follows `unit_plan`; the answers
// typed right unless `right` says otherwise for the problem (counted by the
// navigation keys of the plan).
struct UnitCourseRun {
  explicit UnitCourseRun(std::vector<std::string> unit_plan,
                         course::ScriptedStudent::AnswerPolicy right = [](int) { return true; })
      : run(with_sign_in(std::move(unit_plan)), 14) {
    run.student.answer_policy(std::move(right));
    exit_status = run.run("TAMRI2");
  }
  static std::vector<std::string> with_sign_in(std::vector<std::string> plan) {
    std::vector<std::string> keys{"ann", "<Enter>", "lee", "<Enter>", "1"};
    keys.insert(keys.end(), plan.begin(), plan.end());
    return keys;
  }
  // Fields 1..4 (practice tried and correct, test tried and correct) of a
  // lesson of the unit, as stored in STUDENTS.DAT.
  std::string stored_counts(int lesson) const {
    const course::ProgressMatrix progress = run.stored_progress();
    const auto& fields = progress[static_cast<std::size_t>(unit_slot())][static_cast<std::size_t>(lesson)];
    std::string counts;
    for (int field = 1; field <= 4; ++field) counts += std::to_string(fields[static_cast<std::size_t>(field)]);
    return counts;
  }
  std::vector<std::string> events(const std::string& event) const { return run.events(event); }
  // The colour of the unit's status box on the volume menu (row 10, its
  // corner at (52, 82)).
  int status_box_colour() const { return run.pixel(52, 82); }

  course::testing::CourseRun run;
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
  const UnitCourseRun run(plan);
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
  // Five items right, fifteen wrong.
  std::vector<std::string> plan{"5"};
  for (const auto& key : repeat(20, "<Right>")) plan.push_back(key);
  plan.push_back("6");
  const UnitCourseRun run(plan, [](int item) { return item < 5; });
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
