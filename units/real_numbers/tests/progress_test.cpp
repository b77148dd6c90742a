// Scoring of the Real Numbers unit test: a student who types every
// expected answer is counted right in every lesson, one who gets only five
// items right has not passed.
#include <gtest/gtest.h>

#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"
#include "testing/unit_test_names.h"
#include "units/real_numbers/real_numbers_program.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {
namespace {

using namespace course::unit_tests;

TEST(RealNumbersScoring, UnitTestCountsEveryLessonsRightAnswers) {
  for (std::uint32_t seed : {3u, 11u}) {
    ProgramRun run(unit_test_run(), seed);
    run.run();
    ASSERT_TRUE(run.handed_back) << seed;
    ASSERT_EQ(run.count("judged"), 20u) << seed;
    EXPECT_EQ(run.count("praise"), 20u) << seed;
    for (int lesson = 1; lesson <= 4; ++lesson) {
      EXPECT_EQ(run.lesson(lesson)[course::field_test_items], 5) << seed << " lesson " << lesson;
      EXPECT_EQ(run.lesson(lesson)[course::field_test_correct], 5) << seed << " lesson " << lesson;
      // The test leaves the practice counts alone.
      EXPECT_EQ(run.lesson(lesson)[course::field_practice_tried], 0) << seed;
    }
    EXPECT_EQ(run.lesson(course::unit_lesson)[course::field_status], course::status_mastered);
  }
}

TEST(RealNumbersScoring, FiveRightItemsOfTwentyDoNotPass) {
  ProgramRun run(unit_test_run(), 5);
  run.driven.student.answer_policy([](int item) { return item < 5; });
  run.run();
  ASSERT_TRUE(run.handed_back);
  ASSERT_EQ(run.count("judged"), 20u);
  int correct = 0;
  for (int lesson = 1; lesson <= 4; ++lesson) correct += run.lesson(lesson)[course::field_test_correct];
  EXPECT_EQ(correct, 5);
  EXPECT_EQ(run.count("praise"), 5u);
  EXPECT_EQ(run.lesson(course::unit_lesson)[course::field_status], course::status_worked_on);
}

}  // namespace
}  // namespace real_numbers
