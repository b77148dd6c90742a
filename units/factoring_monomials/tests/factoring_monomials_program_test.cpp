// The Factoring Monomials program run whole by a scripted student: every
// lesson in every mode, practice scoring, the problem trace, and the course
// from the volume-2 start-up through the volume menu and back, with the
// counts on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/unit_test_names.h"
#include "units/factoring_monomials/factoring_monomials_program.h"
#include "units/factoring_monomials/tests/lesson_bench.h"

namespace factoring_monomials {
namespace {

using namespace course::unit_tests;

TEST(FactoringMonomialsProgram, EveryLessonRunsInEveryModeAndHandsBackToVolumeTwo) {
  for (int lesson = 1; lesson <= 4; ++lesson) {
    for (int mode = 1; mode <= 3; ++mode) {
      ProgramRun run(lesson_run(lesson, mode, 3));
      run.run();
      const std::string where = "lesson " + std::to_string(lesson) + " mode " + std::to_string(mode);
      ASSERT_TRUE(run.handed_back) << where;
      EXPECT_EQ(trace_field(run.driven.events("handover").at(0), "name"), "VESKO2") << where;
      const auto problems = run.driven.events("problem");
      ASSERT_EQ(problems.size(), 3u) << where;
      for (const auto& line : problems) {
        EXPECT_EQ(trace_field(line, "program"), "TAMRI15") << where;
        EXPECT_EQ(trace_field(line, "lesson"), std::to_string(lesson)) << where;
        EXPECT_EQ(trace_field(line, "mode"), std::to_string(mode)) << where;
      }
      for (const auto& line : run.driven.events("judged")) EXPECT_EQ(trace_field(line, "right"), "true") << where;
      // Praise only for practice answers.
      EXPECT_EQ(run.driven.events("praise").size(), mode == 3 ? 3u : 0u) << where;
      EXPECT_EQ(run.lesson(lesson)[course::field_practice_tried], mode == 3 ? 3 : 0) << where;
      if (lesson == 4) {
        for (const auto& screen : run.driven.student.pause_screens())
          for (const auto& row : screen) EXPECT_THAT(row, ::testing::Not(HasSubstr("Alphabetize"))) << where;
      }
    }
  }
}

TEST(FactoringMonomialsProgram, TheTraceCarriesEachLessonsFields) {
  struct Case {
    int lesson;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {1, {"problem_variables", "E1", "E6", "S3", "factor_1_text", "factor_2_text", "product_text", "problem_kind"}},
      {2, {"power", "power_problem", "power_answer"}},
      {3, {"C1", "C2", "C3", "T2", "missing_factor_text", "known_factor_text", "full_product_text"}},
      {4, {"N1", "N2", "N3", "N6", "N8", "N9", "T6", "gcf_polynomial", "reduced_polynomial", "gcf_quotient", "gcf_text"}},
  };
  for (const Case& c : cases) {
    ProgramRun run(lesson_run(c.lesson, 3));
    run.run();
    const std::string problem = run.driven.events("problem").at(0);
    for (const auto& field : c.fields) EXPECT_NE(trace_field(problem, field), "") << c.lesson << " " << field;
    // The practice answer expected is the record's own text.
    const char* answer_field[] = {"", "", "power_answer", "missing_factor_text", "gcf_text"};
    const std::string expected = trace_field(run.driven.events("answer").at(0), "expected");
    if (c.lesson == 1) {
      const bool multiply = trace_field(problem, "problem_kind") == "1";
      EXPECT_EQ(expected, trace_field(problem, multiply ? "product_text" : "factor_1_text"));
    } else {
      EXPECT_EQ(expected, trace_field(problem, answer_field[c.lesson])) << c.lesson;
    }
  }
}

TEST(FactoringMonomialsProgram, FirstPracticeProblemResetsTheScoreForEitherKind) {
  // Earlier correct answers are forgotten when a Practice run starts, be
  // its first problem a multiplication or a division.
  std::set<std::string> kinds;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    ProgramRun run(lesson_run(1, 3), seed);
    run.lesson(1)[course::field_practice_tried] = 4;
    run.lesson(1)[course::field_practice_correct] = 4;
    run.driven.student.typed_answers({testing::letters_only_answer()});
    run.run();
    ASSERT_TRUE(run.handed_back) << seed;
    kinds.insert(trace_field(run.driven.events("problem").at(0), "problem_kind"));
    EXPECT_EQ(run.lesson(1)[course::field_practice_tried], 1) << seed;
    EXPECT_EQ(run.lesson(1)[course::field_practice_correct], 0) << seed;
    EXPECT_EQ(run.lesson(1)[course::field_status], 2) << seed;
    EXPECT_TRUE(run.driven.events("praise").empty());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"1", "2"}));
}

// ---- The course around the unit ------------------------------------------

// The course from the volume-2 start-up: "ann" "lee" signs in, item 2 of
// the volume menu starts the unit, the student's plan runs in it, and the
// run ends on the volume menu's contents screen after the hand-back.
struct CourseRun : course::testing::CourseRun {
  explicit CourseRun(std::vector<std::string> plan)
      : course::testing::CourseRun(std::move(plan), 3, {}, R"("ann" <Enter> "lee" <Enter> "2")") {}
  // From TAMRI2, with no quit hook.
  int run() { return course::testing::CourseRun::run("TAMRI2", course::QuitHook{}); }
  std::vector<std::string> handovers() const { return names("handover"); }
  // The student's progress digits of slot 5 in STUDENTS.DAT (digits 64..79
  // of the record's 144): per lesson practice tried, correct, test items,
  // test correct.
  std::string slot_digits() const {
    const std::string record = stored_record();
    EXPECT_EQ(record.size(), 166u);
    EXPECT_EQ(record.substr(0, 22), "Lee            Ann    ");
    return record.size() == 166u ? record.substr(22 + 64, 16) : std::string();
  }
  // The unit's status box on the contents screen (item 2 on row 13).
  int status_box_colour() const { return pixel(52, 8 * 13 + 2 - 7); }
};

TEST(FactoringMonomialsCourse, EveryLessonInEveryModeAndTheTestThroughTheVolumeMenu) {
  std::vector<std::string> plan;
  for (int lesson = 1; lesson <= 4; ++lesson)
    for (int mode = 1; mode <= 3; ++mode)
      plan = concat({plan, {std::to_string(lesson), std::to_string(mode), "<Left>", "4"}});
  CourseRun course(concat({plan, {"5"}, rights(20), {"6"}}));
  EXPECT_EQ(course.run(), 0);
  EXPECT_EQ(course.handovers(), (std::vector<std::string>{"vesko2", "tamri15", "VESKO2"}));
  std::set<std::string> ran;
  for (const auto& line : course.events("problem"))
    ran.insert(trace_field(line, "lesson") + "/" + trace_field(line, "mode"));
  EXPECT_EQ(ran.size(), 4u * 4u) << "four lessons in three modes and the test";
  for (const auto& line : course.events("judged")) EXPECT_EQ(trace_field(line, "right"), "true");
  EXPECT_EQ(course.slot_digits(), "1155115511551155");
  EXPECT_EQ(course.status_box_colour(), 1) << "the test passed";
}

TEST(FactoringMonomialsCourse, SignInThroughVolumeTwoTakeTheTestAndFindTheCountsOnDisk) {
  // The test with every item right but the first, then lesson 2 practice
  // once, back to the volume menu.
  CourseRun course(concat({{"5"}, rights(20), lesson_run(2, 3)}));
  // The first item's answer wrong (its letters only, whatever the lesson).
  course.student.typed_answers({testing::letters_only_answer()});
  EXPECT_EQ(course.run(), 0);
  EXPECT_EQ(course.handovers(), (std::vector<std::string>{"vesko2", "tamri15", "VESKO2"}));
  // Test items 5 and correct of each lesson, the first item's lesson one
  // short; lesson 2 practice 1 tried, 1 right.
  const std::string slot = course.slot_digits();
  const std::string first_lesson = trace_field(course.events("problem").at(0), "lesson");
  std::string expected;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    const int practice = lesson == 2 ? 1 : 0;
    const int correct = std::to_string(lesson) == first_lesson ? 4 : 5;
    expected += std::to_string(practice) + std::to_string(practice) + "5" + std::to_string(correct);
  }
  EXPECT_EQ(slot, expected);
  // 19 of 20 passes: the unit's status box is drawn in colour 1.
  EXPECT_EQ(course.status_box_colour(), 1);
}

}  // namespace
}  // namespace factoring_monomials
