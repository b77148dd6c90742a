// The lesson shell's bookkeeping, which every unit gets from the shell and
// none writes itself: written once and run for each unit of the program
// table the test binary is linked with (every unit of the course, or a
// throw-away unit alone).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "runner/program_registry.h"
#include "shared/progress_matrix.h"
#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"

namespace course::testing {
namespace {

// Drives each unit with a scripted student and checks what the run leaves behind: the counts in
// the lesson records, the traced events and the screens at which the student paused. A test builds
// a run from a key plan, sets an answer policy if answers must be wrong, calls run(), and only
// then reads results. Each run is built afresh, so no counts carry over between loop passes.
// Reaching the hand-back is asserted before the counts are read, since a run that stopped early
// would make them meaningless.
std::vector<const ProgramInfo*> unit_programs() {
  std::vector<const ProgramInfo*> units;
  // The list keeps addresses of the table's own entries, so the table must outlive the tests that
  // receive them as parameters.
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit()) units.push_back(&program);
  return units;
}

class UnitBookkeeping : public ::testing::TestWithParam<const ProgramInfo*> {
 protected:
  // The plan and failures are taken by value because they are moved into the run; a caller that
  // loops must pass a new plan each time.
  UnitProgramRun program_run(std::vector<std::string> plan, std::uint32_t seed = 5,
                             std::vector<std::string> failures = {}) const {
    return UnitProgramRun(GetParam()->unit_run, GetParam()->row->slot, std::move(plan), seed, std::move(failures));
  }
};

TEST_P(UnitBookkeeping, FiveRightPracticeProblemsMasterEachLesson) {
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("lesson " + std::to_string(lesson) + ", seed " + std::to_string(seed));
      UnitProgramRun run = program_run(lesson_run(lesson, 3, 5), seed);
      run.run();
      // A failed ASSERT returns from the whole test, so the remaining seeds and lessons are
      // skipped, while a failed EXPECT lets them go on.
      ASSERT_TRUE(run.handed_back);
      EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 5);
      EXPECT_EQ(run.lesson(lesson)[field_practice_correct], 5);
      EXPECT_EQ(run.lesson(lesson)[field_status], status_mastered);
      EXPECT_EQ(run.count("problem"), 5u);
      EXPECT_EQ(run.count("praise"), 5u);
      // Must stay an ASSERT: the next line indexes the first handover event, which would be out of
      // range if there were none.
      ASSERT_EQ(run.count("handover"), 1u);
      EXPECT_EQ(trace_field(run.driven.events("handover")[0], "name"), GetParam()->row->hands_over_to);
    }
  }
}

TEST_P(UnitBookkeeping, DemonstrationAndHelpModesCountNothing) {
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    for (int mode : {1, 2}) {
      SCOPED_TRACE("lesson " + std::to_string(lesson) + ", mode " + std::to_string(mode));
      UnitProgramRun run = program_run(lesson_run(lesson, mode, 3));
      run.run();
      ASSERT_TRUE(run.handed_back);
      EXPECT_EQ(run.count("problem"), 3u);
      EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 0);
      EXPECT_EQ(run.lesson(lesson)[field_practice_correct], 0);
      EXPECT_EQ(run.lesson(lesson)[field_status], status_not_tried);
      // Only mode 1 is held to zero answers and praise; for mode 2 the test checks the problems
      // shown and the untouched record, not how many answers were given.
      if (mode == 1) {
        EXPECT_EQ(run.count("answer"), 0u) << "the demonstration asks nothing";
        EXPECT_EQ(run.count("praise"), 0u);
      }
    }
  }
}

TEST_P(UnitBookkeeping, AWrongPracticeAnswerIsCountedAsTriedNotCorrect) {
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    SCOPED_TRACE("lesson " + std::to_string(lesson));
    UnitProgramRun run = program_run(lesson_run(lesson, 3));
    // The policy ignores the item number and fails every answer; it has to be set before run(),
    // which plays the whole plan.
    run.driven.student.answer_policy([](int) { return false; });
    run.run();
    ASSERT_TRUE(run.handed_back);
    EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 1);
    EXPECT_EQ(run.lesson(lesson)[field_practice_correct], 0);
    EXPECT_EQ(run.lesson(lesson)[field_status], status_worked_on);
    EXPECT_EQ(run.count("praise"), 0u);
  }
}

TEST_P(UnitBookkeeping, TheUnitTestAsksFiveItemsOfEachLessonAndPassesFromSixteenRight) {
  struct Case {
    const char* name;
    int wrong_items;
    int status;
  };
  // These cases sit on both sides of the pass mark: 4 wrong of 20 leaves 16 right and masters the
  // unit, 5 wrong leaves 15 and does not.
  const Case cases[] = {{"all right", 0, status_mastered},
                        {"four wrong", 4, status_mastered},
                        {"five wrong", 5, status_worked_on}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitProgramRun run = program_run(unit_test_run());
    // Relies on items being numbered from 0: with wrong_items 4, items 0 to 3 are answered wrong
    // and 4 to 19 right.
    run.driven.student.answer_policy([&c](int item) { return item >= c.wrong_items; });
    run.run();
    ASSERT_TRUE(run.handed_back);
    // One slot more than there are lessons, so the 1-based lesson number indexes directly and slot
    // 0 stays unused.
    std::array<int, lessons_per_unit + 1> items{};
    for (const std::string& problem : run.driven.events("problem")) {
      EXPECT_EQ(trace_field(problem, "mode"), "4");
      // A problem event without a lesson field gives stoi an empty text, which throws and fails
      // the test.
      ++items[static_cast<std::size_t>(std::stoi(trace_field(problem, "lesson")))];
    }
    int correct = 0;
    for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
      EXPECT_EQ(items[static_cast<std::size_t>(lesson)], 5) << "lesson " << lesson;
      EXPECT_EQ(run.lesson(lesson)[field_test_items], 5) << "lesson " << lesson;
      EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 0) << "the test leaves the practice counts alone";
      correct += run.lesson(lesson)[field_test_correct];
    }
    // The wrong answers all fall on the earliest items, so only the sum over lessons is
    // predictable, not each lesson's share.
    EXPECT_EQ(correct, 20 - c.wrong_items);
    EXPECT_EQ(run.count("praise"), static_cast<std::size_t>(20 - c.wrong_items));
    EXPECT_EQ(run.lesson(unit_lesson)[field_status], c.status);
    // The results screen names the first and the last lesson on their rows.
    ASSERT_FALSE(run.driven.student.pause_screens().empty());
    const auto& results = run.driven.student.pause_screens().back();
    EXPECT_THAT(results[8], ::testing::HasSubstr(std::string(GetParam()->row->contents_items[1])));
    EXPECT_THAT(results[14], ::testing::HasSubstr(std::string(GetParam()->row->contents_items[4])));
  }
}

TEST_P(UnitBookkeeping, AFailedHandBackShowsItsMessageAndIsRetriedWithThisVisitsCounts) {
  struct Case {
    int code;
    const char* message;
  };
  for (const Case& c : {Case{71, "Please check the disk drive."}, Case{53, "Error # 53 has occurred."}}) {
    // The injected failure names the program this unit hands over to and the error code, so code
    // 71 gives "handover:", that name, then ":71:1".
    const std::string failure =
        "handover:" + std::string(GetParam()->row->hands_over_to) + ":" + std::to_string(c.code) + ":1";
    SCOPED_TRACE(failure);
    UnitProgramRun run = program_run(lesson_run(1, 3), 5, {failure});
    run.run();
    ASSERT_TRUE(run.handed_back);
    ASSERT_EQ(run.driven.student.pause_screens().size(), 1u);
    const auto& screen = run.driven.student.pause_screens()[0];
    const auto shows_message = [&c](const std::string& row) { return row.find(c.message) != std::string::npos; };
    EXPECT_TRUE(std::ranges::any_of(screen, shows_message));
    EXPECT_EQ(trace_field(run.driven.events("error").at(0), "code"), std::to_string(c.code));
    // The failed attempt shows up as an error event; just the retry that succeeds may count as a
    // handover.
    EXPECT_EQ(run.count("handover"), 1u);
    EXPECT_EQ(run.lesson(1)[field_practice_correct], 1) << "this visit's counts travel back";
  }
}

// The unit key becomes part of the test name, so keys must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryBuiltUnit, UnitBookkeeping, ::testing::ValuesIn(unit_programs()),
                         [](const ::testing::TestParamInfo<const ProgramInfo*>& info) {
                           return std::string(info.param->row->unit_key);
                         });

}  // namespace
}  // namespace course::testing
