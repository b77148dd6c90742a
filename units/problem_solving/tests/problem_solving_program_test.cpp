// The Problem Solving program run whole by a scripted student: every lesson
// in every mode, and the course from its start-up through VESKO2 into the
// unit and back (also when the hand-back fails at first), with the counts
// stored in the student's record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/unit_test_names.h"
#include "units/problem_solving/problem_solving_program.h"
#include "units/problem_solving/tests/lesson_bench.h"

namespace problem_solving {
namespace {

using namespace course::unit_tests;

TEST(ProblemSolvingProgram, AWrongPracticeAnswerIsNotCorrectedInPlace) {
  for (int lesson = 1; lesson <= 4; ++lesson) {
    ProgramRun run(lesson_run(lesson, 3));
    run.driven.student.answer_policy([](int) { return false; });
    run.run();
    ASSERT_TRUE(run.handed_back) << "lesson " << lesson;
    EXPECT_EQ(run.count("bell"), 0u) << "lesson " << lesson;
  }
}

TEST(ProblemSolvingProgram, HelpModePraisesEverySolvedProblemButInTheIntegerLesson) {
  for (int lesson = 1; lesson <= 4; ++lesson) {
    ProgramRun run(lesson_run(lesson, 2, 3));
    run.run();
    ASSERT_TRUE(run.handed_back) << "lesson " << lesson;
    EXPECT_EQ(run.count("praise"), lesson == lesson_integer ? 0u : 3u) << "lesson " << lesson;
  }
}

TEST(ProblemSolvingProgram, TheProblemTraceNamesTheUnitAndItsFields) {
  ProgramRun run(lesson_run(3, 3));
  run.run();
  const auto problems = run.driven.events("problem");
  ASSERT_EQ(problems.size(), 1u);
  const std::string& p = problems[0];
  EXPECT_EQ(trace_field(p, "program"), "TAMRI17");
  EXPECT_EQ(trace_field(p, "lesson"), "3");
  EXPECT_EQ(trace_field(p, "mode"), "3");
  for (const char* field : {"F", "G", "N", "C1", "C2", "W", "PT", "e3", "e9", "problem_text"})
    EXPECT_NE(p.find(std::string("\"") + field + "\":"), std::string::npos) << field;
  // The answers asked are the record's own texts.
  const auto answers = run.driven.events("answer");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(trace_field(answers[0], "expected"), trace_field(p, "C1"));
  EXPECT_EQ(trace_field(answers[1], "expected"), trace_field(p, "C2"));
}

// ---- The course from its start-up ---------------------------------------

// The whole course in this process on a headless platform driven by a
// scripted student, from TAMRI2 until the key plan is used up.
struct CourseRun : course::testing::CourseRun {
  explicit CourseRun(std::vector<std::string> plan, std::vector<std::string> failures = {},
                     const char* start = "TAMRI2")
      : course::testing::CourseRun(std::move(plan), 7, std::move(failures)) {
    status = run(start);
  }
  std::vector<std::string> programs() const { return names("program"); }

  int status = -1;
};

const std::vector<std::string> sign_in = {"ann", "<Enter>", "lee", "<Enter>"};

TEST(ProblemSolvingCourse, FromTheStartUpIntoTheUnitAndBackWithTheCountsStored) {
  // Two practice problems of lesson 1, then the whole unit test.
  CourseRun run(concat({sign_in, {"4", "1", "3", "<Right>", "<Left>", "4", "5"}, rights(20), {"6"}}));
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.programs(), ::testing::ElementsAre("TAMRI2", "VESKO2", "tamri17", "VESKO2"));
  const course::ProgressMatrix stored = run.stored_progress();
  const int slot = unit_slot();
  EXPECT_EQ(slot, 7);
  EXPECT_EQ(stored[slot][1][course::field_practice_tried], 2);
  EXPECT_EQ(stored[slot][1][course::field_practice_correct], 2);
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(stored[slot][lesson][course::field_test_items], 5) << lesson;
    EXPECT_EQ(stored[slot][lesson][course::field_test_correct], 5) << lesson;
  }
  // VESKO2's contents again, the unit's box (item 4, row 19) in the colour
  // of the passed test.
  const auto& fb = run.platform->display().pixels();
  EXPECT_EQ(fb.pixel(52, 8 * 19 + 2 - 5), course::status_mastered);
  EXPECT_THAT(platform::decode_text_grid(fb)[14], HasSubstr("Problem Solving"));
}

TEST(ProblemSolvingCourse, AFailedHandBackToVesko2KeepsThisVisitsCounts) {
  // Started at VESKO2, so that only the unit's hand-back answers to the name.
  for (const char* failure : {"handover:VESKO2:71:1", "handover:VESKO2:53:1"}) {
    CourseRun run(concat({sign_in, {"4", "1", "3", "<Left>", "4", "6"}}), {failure}, "VESKO2");
    EXPECT_EQ(run.status, 0) << failure;
    EXPECT_THAT(run.programs(), ::testing::ElementsAre("VESKO2", "tamri17", "VESKO2")) << failure;
    ASSERT_EQ(run.student.pause_screens().size(), 1u) << failure;
    const course::ProgressMatrix stored = run.stored_progress();
    EXPECT_EQ(stored[unit_slot()][1][course::field_practice_tried], 1) << failure;
    EXPECT_EQ(stored[unit_slot()][1][course::field_practice_correct], 1) << failure;
  }
}

}  // namespace
}  // namespace problem_solving
