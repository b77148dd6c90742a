// Progress bookkeeping: status codes from the practice counts, the writes of
// a practice run and of the unit test, the pass mark of the test.
#include "shell/progress.h"

#include <gtest/gtest.h>


namespace shell {
namespace {

using course::field_practice_correct;
using course::field_practice_tried;
using course::field_status;
using course::field_test_correct;
using course::field_test_items;

// Status 3 means nothing tried. Status 1 needs at least five problems tried and a share right of
// 0.8 or more; anything else is 2. So 4 of 5 passes on the boundary, 7 of 9 (about 0.78) fails and
// 8 of 9 (about 0.89) passes.
TEST(LessonStatus, FromPracticeCounts) {
  struct Case {
    const char* name;
    int tried, correct, status;
  };
  const Case cases[] = {
      {"nothing tried", 0, 0, 3},
      {"left during problem 1", 1, 0, 2},
      {"3 of 4: too few problems", 4, 3, 2},
      {"4 of 4: too few problems", 4, 4, 2},
      {"4 of 5 is exactly 0.8", 5, 4, 1},
      {"5 of 5", 5, 5, 1},
      {"7 of 9 is below 0.8", 9, 7, 2},
      {"8 of 9", 9, 8, 1},
      {"3 of 5", 5, 3, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(lesson_status(c.tried, c.correct), c.status) << c.name;
}

// The matrix starts as all zeros, so a slot nobody touched must come out as 3, not 0. The
// unit_lesson slot holds the test's result, which practice counts must not overwrite.
TEST(RecomputeStatuses, CoversEverySlotAndLeavesTheTestStatus) {
  course::ProgressMatrix progress{};
  progress[9][4][field_practice_tried] = 5;
  progress[9][4][field_practice_correct] = 5;
  progress[1][2][field_practice_tried] = 2;
  progress[3][course::unit_lesson][field_status] = 1;
  recompute_statuses(progress);
  EXPECT_EQ(progress[9][4][field_status], 1);
  EXPECT_EQ(progress[1][2][field_status], 2);
  EXPECT_EQ(progress[7][1][field_status], 3);
  EXPECT_EQ(progress[3][course::unit_lesson][field_status], 1);
  EXPECT_EQ(progress[0][1][field_status], 0) << "slot 0 is never used";
}

TEST(PracticeCounts, RestartWithEveryRun) {
  course::ProgressMatrix progress{};
  // A first run of five problems, all right.
  reset_practice_score(progress, 3, 2);
  for (int problem = 1; problem <= 5; ++problem) {
    // The problem number is passed in and becomes the tried count; it is not added to the old one.
    // That is why a second run brings the 5 down to 2.
    record_practice_problem(progress, 3, 2, problem);
    count_practice_correct(progress, 3, 2);
  }
  recompute_statuses(progress);
  EXPECT_EQ(progress[3][2][field_status], 1);
  // A second run left after two problems.
  record_practice_problem(progress, 3, 2, 1);
  // Drops the five right answers of the first run. Without it the next count would make 6 right
  // out of 2 tried.
  reset_practice_score(progress, 3, 2);
  count_practice_correct(progress, 3, 2);
  record_practice_problem(progress, 3, 2, 2);
  recompute_statuses(progress);
  EXPECT_EQ(progress[3][2][field_practice_tried], 2);
  EXPECT_EQ(progress[3][2][field_practice_correct], 1);
  EXPECT_EQ(progress[3][2][field_status], 2);
}

TEST(TestCounts, PassMarkIsSixteenOfTwenty) {
  for (const auto& [correct, status] : {std::pair{16, 1}, std::pair{15, 2}, std::pair{20, 1}, std::pair{0, 2}}) {
    course::ProgressMatrix progress{};
    // start_unit_test has to clear this, or the total below would start at 9 and seven right
    // answers would be enough to pass.
    progress[3][1][field_test_correct] = 9;  // left over from an earlier test
    start_unit_test(progress, 3);
    for (int lesson = 1; lesson <= 4; ++lesson) EXPECT_EQ(progress[3][lesson][field_test_items], 5);
    EXPECT_EQ(test_correct_total(progress, 3), 0);
    // Spreads the right answers over lessons 1 to 4: 16 gives four each, 15 gives 4, 4, 4 and 3.
    // The mark is judged on their sum.
    for (int i = 0; i < correct; ++i) count_test_correct(progress, 3, i % 4 + 1);
    // The status is both returned and stored in the unit_lesson slot, and the two must agree.
    EXPECT_EQ(record_test_result(progress, 3), status) << correct << " right";
    EXPECT_EQ(progress[3][course::unit_lesson][field_status], status);
  }
}

}  // namespace
}  // namespace shell
