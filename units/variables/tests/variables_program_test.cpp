// The Variables program run whole: from the volume menu through every
// lesson in every mode and the unit test back to the volume menu, with the
// counts on disk; and the unit alone for its trace and its menus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/progress_codec.h"
#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/unit_test_names.h"
#include "units/variables/tests/lesson_bench.h"
#include "units/variables/variables_program.h"

namespace variables {
namespace {

using namespace course::unit_tests;

// The whole course from the volume-1 menu with a scripted student, on a
// data directory of its own.
struct CourseRun : course::testing::CourseRun {
  explicit CourseRun(std::vector<std::string> plan, std::uint32_t seed = 5)
      : course::testing::CourseRun(concat({{"ann", "<Enter>", "lee", "<Enter>", "2"}, plan}), seed) {}
  int run() { return course::testing::CourseRun::run("TAMRI1"); }
  // The progress digits of the one student record (after the names).
  std::string stored_progress() const { return stored_record().substr(22, 144); }
  // The colour of the unit's status box on the volume menu (row 13).
  int status_box_colour() const { return pixel(52, 8 * 13 + 2); }
};

// Each lesson in demonstration (two problems), with help (two) and
// practice (five, all right), then the unit test, then back.
std::vector<std::string> every_lesson_and_the_test() {
  std::vector<std::string> plan;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    plan = concat({plan, {std::to_string(lesson), "1", "<Right>", "<Left>", "2", "<Right>", "<Left>", "3"}, rights(4),
                   {"<Left>", "4"}});
  }
  return concat({plan, {"5"}, rights(20), {"6"}});
}

TEST(VariablesThroughTheVolumeMenu, EveryLessonInEveryModeAndThePassedTestAreStored) {
  CourseRun course(every_lesson_and_the_test());
  ASSERT_EQ(course.run(), 0);
  std::vector<std::string> handovers;
  for (const auto& line : course.events("handover")) handovers.push_back(trace_field(line, "name"));
  EXPECT_EQ(handovers, (std::vector<std::string>{"VESKO1", "tamri12", "VESKO1"}));
  // Every lesson in every mode posed problems, each traced with its fields.
  std::map<std::string, int> posed;
  for (const auto& line : course.events("problem")) {
    EXPECT_EQ(trace_field(line, "program"), "TAMRI12");
    ++posed["lesson " + trace_field(line, "lesson") + " mode " + trace_field(line, "mode")];
  }
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(posed["lesson " + std::to_string(lesson) + " mode 1"], 2) << lesson;
    EXPECT_EQ(posed["lesson " + std::to_string(lesson) + " mode 2"], 2) << lesson;
    EXPECT_EQ(posed["lesson " + std::to_string(lesson) + " mode 3"], 5) << lesson;
    EXPECT_EQ(posed["lesson " + std::to_string(lesson) + " mode 4"], 5) << lesson;
  }
  EXPECT_TRUE(course.events("bell").empty()) << "no key was refused and no answer corrected";
  // Slot 2: each lesson 5 tried, 5 right, 5 test items, 5 right; the other units untouched.
  const std::string progress = course.stored_progress();
  EXPECT_EQ(progress.substr(16, 16), std::string(16, '5'));
  EXPECT_EQ(progress.substr(0, 16) + progress.substr(32), std::string(128, '0'));
  EXPECT_EQ(course.status_box_colour(), 1) << "passed";
}

TEST(VariablesThroughTheVolumeMenu, AFailedTestColoursTheStatusBoxAsNotPassed) {
  CourseRun course(unit_test_run());
  course.student.answer_policy([](int item) { return item < 15; });  // 15 of 20 right
  ASSERT_EQ(course.run(), 0);
  const std::string progress = course.stored_progress();
  int right = 0;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(progress[course::progress_position(2, lesson, course::field_test_items)], '5');
    right += progress[course::progress_position(2, lesson, course::field_test_correct)] - '0';
  }
  EXPECT_EQ(right, 15);
  EXPECT_EQ(course.status_box_colour(), 2) << "not passed";
}

// ---- The unit alone --------------------------------------------------------


TEST(VariablesProgram, EachLessonTracesItsProblemRecord) {
  const std::vector<std::vector<std::string>> fields{
      {},
      {"c1", "c6", "s1", "s3", "L1", "L3", "term1", "term6", "problem_text", "grouped_text", "answer_text"},
      {"k", "m", "p", "q", "L", "kFirst", "problem_text", "distributed_text", "multiplied_text", "answer_text"},
      {"a1", "a2", "a3", "L", "product", "value", "expression_text", "substitution_text", "substituted_text"},
      {"L", "k", "row", "piece1", "piece4", "sentence", "expected", "alternative"},
  };
  for (int lesson = 1; lesson <= 4; ++lesson) {
    ProgramRun run(lesson_run(lesson, 3));
    run.run();
    ASSERT_TRUE(run.handed_back) << lesson;
    const auto problems = run.driven.events("problem");
    ASSERT_EQ(problems.size(), 1u) << lesson;
    for (const auto& name : fields[static_cast<std::size_t>(lesson)])
      EXPECT_NE(problems[0].find("\"" + name + "\":"), std::string::npos) << lesson << " " << name;
    // What the lesson asked is the record's answer.
    const std::string answer_field = lesson == 3 ? "value" : lesson == 4 ? "expected" : "answer_text";
    EXPECT_EQ(trace_field(run.driven.events("answer").at(0), "expected"), trace_field(problems[0], answer_field));
  }
}

TEST(VariablesProgram, ModeMenuBeepsOnAKeyOutsideItsRange) {
  ProgramRun run({"1", "7", "4", "6"});
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.driven.events("bell").size(), 1u);
}

TEST(VariablesProgram, PraiseIsCentredOnRow21WithHelpAndRow19InPractice) {
  for (const int mode : {2, 3, 4}) {
    testing::LessonBench bench(3, mode);
    const EvaluatingProblem p = make_evaluating_problem(3, -2, 5, 2, LetterTable(bench.shared.variable_letters));
    bench.use_letters({{"c", 2}});
    bench.run(evaluating_lesson(p));
    const auto praise = bench.driven.events("praise");
    ASSERT_EQ(praise.size(), 1u) << mode;
    const std::string text = trace_field(praise[0], "text");
    const int row = mode == 2 ? 21 : 19;
    const int column = 20 - static_cast<int>(text.size()) / 2;
    EXPECT_EQ(testing::text_at(bench.grid(), row, column, text), text) << mode;
  }
}

}  // namespace
}  // namespace variables
