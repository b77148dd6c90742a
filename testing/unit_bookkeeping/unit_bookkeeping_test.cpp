// The lesson shell's bookkeeping, which every unit gets from the shell and
// none writes itself: written once and run for each unit of the program
// table the test binary is linked with (every unit of the course, or a
// throw-away unit alone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_registry.h"
#include "shared/progress_matrix.h"
#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"

namespace course::testing {
namespace {

std::vector<const ProgramInfo*> unit_programs() {
  std::vector<const ProgramInfo*> units;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit()) units.push_back(&program);
  return units;
}

class UnitBookkeeping : public ::testing::TestWithParam<const ProgramInfo*> {
 protected:
  UnitProgramRun program_run(std::vector<std::string> plan, std::uint32_t seed = 5) const {
    return UnitProgramRun(GetParam()->unit_run, GetParam()->row->slot, std::move(plan), seed);
  }
};

TEST_P(UnitBookkeeping, FiveRightPracticeProblemsMasterEachLesson) {
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("lesson " + std::to_string(lesson) + ", seed " + std::to_string(seed));
      UnitProgramRun run = program_run(lesson_run(lesson, 3, 5), seed);
      run.run();
      ASSERT_TRUE(run.handed_back);
      EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 5);
      EXPECT_EQ(run.lesson(lesson)[field_practice_correct], 5);
      EXPECT_EQ(run.lesson(lesson)[field_status], status_mastered);
      EXPECT_EQ(run.count("problem"), 5u);
      EXPECT_EQ(run.count("praise"), 5u);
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
    run.driven.student.answer_policy([](int) { return false; });
    run.run();
    ASSERT_TRUE(run.handed_back);
    EXPECT_EQ(run.lesson(lesson)[field_practice_tried], 1);
    EXPECT_EQ(run.lesson(lesson)[field_practice_correct], 0);
    EXPECT_EQ(run.lesson(lesson)[field_status], status_worked_on);
    EXPECT_EQ(run.count("praise"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltUnit, UnitBookkeeping, ::testing::ValuesIn(unit_programs()),
                         [](const ::testing::TestParamInfo<const ProgramInfo*>& info) {
                           return std::string(info.param->row->unit_key);
                         });

}  // namespace
}  // namespace course::testing
