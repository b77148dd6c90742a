// The throw-away eighth unit in its own program: reached by the name its
// list entry gives it, showing its contents items, posing its problems and
// keeping its progress in the slot of its entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/course_run.h"
#include "testing/headless_run.h"
#include "testing/key_plans.h"

namespace sums {
namespace {

using course::testing::CourseRun;
using ::testing::HasSubstr;

TEST(EighthUnit, StartsByItsNameWithTheContentsOfItsEntry) {
  course::testing::HeadlessRun run;
  run.start = "tamri18";
  const auto result = course::testing::run_headless(run);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_THAT(result.screen(), HasSubstr("Two Numbers"));
  EXPECT_THAT(result.screen(), HasSubstr("Sums Test"));
}

TEST(EighthUnit, FiveRightPracticeProblemsMasterItsLessonInItsSlot) {
  CourseRun run(course::testing::lesson_run(2, 3, 5));
  EXPECT_EQ(run.run("tamri18"), 0);
  EXPECT_EQ(run.events("problem").size(), 5u);
  EXPECT_THAT(run.events("problem").at(0), HasSubstr(R"("program":"TAMRI18","lesson":2,"mode":3)"));
  EXPECT_EQ(run.shared->progress[8][2][course::field_practice_correct], 5);
  EXPECT_EQ(run.shared->progress[8][2][course::field_status], course::status_mastered);
  EXPECT_EQ(run.names("handover"), std::vector<std::string>{"VESKO2"});
}

}  // namespace
}  // namespace sums
