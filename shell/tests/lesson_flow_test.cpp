// The lesson flow through whole unit-program runs: a unit made only of the
// shell's services (one answer per problem) is driven by a scripted student
// on the headless backend, and the progress matrix, the trace and the
// screens show what the flow did.
#include "shell/lesson_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "shell/answer_entry.h"
#include "shell/error_handler.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/shell_state.h"
#include "testing/shell_fixture.h"
#include "testing/student_driver.h"
#include "shell/unit_rules.h"

namespace shell {
namespace {

using course::testing::DrivenPlatform;
using course::testing::trace_field;
using ::testing::HasSubstr;

// The stub's row in the progress matrix, used both by the unit and by the checks that read the
// results back.
constexpr int slot = 6;

// Digits and a leading minus, drawn as nothing: enough to type numbers.
class DigitRules final : public UnitRules {
 public:
  // Moves the pen as a ten-pixel glyph would, so positions advance although no pixel is set.
  void draw_formula_char(ShellState& state, char) override { state.pen.pen_x += 10; }
  bool accepts_glyph_key(const ShellState&, const platform::Key& key) const override {
    // The size test keeps out keys with longer names; the cast is needed because std::isdigit is
    // undefined for negative char values.
    return key.size() == 1 && (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-');
  }
  void draw_glyph_key(ShellState& state, char) override { state.pen.pen_x += 10; }
  char accept_text_key(const ShellState&, const platform::Key& key) const override {
    // Returns the digit itself, or 0 for any other key, the minus sign included.
    return key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])) ? key[0] : 0;
  }
};

// A unit with four identical lessons whose answer is 7 throughout, plus counters the tests read
// afterwards. `unit` points at `rules` and its functions capture `this`, so an instance must stay
// where it was built and must not be copied.
struct StubUnit {
  StubUnit() {
    unit.slot = slot;
    // The HandBack test expects this name in the handover event and in its scripted failures.
    unit.volume_menu = "VESKO2";
    // Positions match the keys the plans press: "1" to "4" open a lesson, "5" the unit test, and
    // "6" hands back. Index 0 is a filler.
    unit.contents_items = {"", "One", "Two", "Three", "Four", "The Test", "Back"};
    unit.rules = &rules;
    // Lesson 0 stands for any lesson, so this one rule praises centred on row 19 throughout.
    unit.praise_rules = {{0, all_modes, PraisePlacement::centred, 19, 0, {}}};
    unit.program_name = "stub";
    // Runs once for each problem generated, shown or not. The `drawn` field numbers the problems
    // from 1, which lets a trace line be matched to its generator call.
    unit.generate_problem = [this](UnitProgram& program) {
      if (program.shell.position.current_mode == 4) ++test_items_of_lesson[program.shell.position.current_lesson];
      return ProblemFields{{"answer", std::string("7")}, {"drawn", static_cast<long long>(++problems_drawn)}};
    };
    // Serves as the screen of all modes: it sets up the entry, reads the answer and praises a
    // right one. The maximum length of 2 is one more than "7" needs.
    const LessonScreen answer_seven = [this](UnitProgram& program) {
      ShellState& s = program.shell;
      // Keeps the highest problem number reached, for the check that a run stops at nine.
      max_problem_number = std::max(max_problem_number, s.position.problem_number);
      // The score counts from the point where the lesson routine clears it, so this must come
      // before the answer is read.
      s.position.problem_score = 0;
      s.answer.expected_answer = "7";
      s.answer.answer_max_length = 2;
      s.answer.answer_left_x = 100;
      s.pen.pen_y = 100;
      read_glyph_answer(s);
      if (s.answer.answer_right) show_praise(program);
    };
    // Lessons are numbered from 1, so index 0 stays unset. `problem` is left empty because the
    // stub has nothing to draw before the answer.
    for (int lesson = 1; lesson <= 4; ++lesson)
      unit.lessons[static_cast<std::size_t>(lesson)] = {.problem = {},
                                                        .demonstration = answer_seven,
                                                        .with_help = answer_seven,
                                                        .final_answer = answer_seven};
  }
  DigitRules rules;
  Unit unit;
  // A lesson not yet seen starts at 0, through the map's operator[].
  std::map<int, int> test_items_of_lesson;
  int max_problem_number = 0;
  int problems_drawn = 0;
};

// A student record with the texts the flow prints. The praise words and mode names start at index
// 1, with an empty entry at 0.
course::SharedState student_state() {
  course::SharedState shared;
  shared.student_first_name = "Ann";
  shared.praise_words = {"", "Great!", "Fantastic!", "Super!", "Good work", "Good job", "That's it"};
  shared.mode_names = {"", "Lesson and Demonstration", "Examples with help", "Practice", "Return to Unit Menu"};
  for (int i = 0; i <= 9; ++i) shared.number_labels[static_cast<std::size_t>(i)] = "<" + std::to_string(i) + ">";
  return shared;
}

// Runs the stub unit to its hand-back (or until the plan is used up).
struct FlowRun {
  explicit FlowRun(std::vector<std::string> plan, std::vector<std::string> failures = {}) : driven(std::move(failures)) {
    driven.student.plan(std::move(plan));
  }
  // A used-up plan ends in ScriptEnded and leaves handed_back false, which the tests check before
  // they read results. Other exceptions pass through and fail the test.
  void run() {
    try {
      run_unit_program(*driven.platform, shared, stub.unit);
      handed_back = true;
    } catch (const platform::ScriptEnded&) {
    }
  }
  // The lesson's row of progress fields, to be indexed with the course::field_ constants.
  const std::array<std::int16_t, 6>& lesson(int l) const { return shared.progress[slot][l]; }

  DrivenPlatform driven;
  course::SharedState shared = student_state();
  StubUnit stub;
  bool handed_back = false;
};

// Repeats the whole sequence in order: {"a", "b"} twice gives a, b, a, b.
std::vector<std::string> repeat(std::vector<std::string> keys, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), keys.begin(), keys.end());
  return out;
}
// A braced list cannot be an operand of +, which is why the plans below spell out
// std::vector<std::string> on the left.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Words 1 and 3 come back as stored, while 4 and 6 gain ", Ann!". The stored texts of the last
// three carry no exclamation mark of their own.
TEST(PraiseMessage, NameFollowsOnlyTheLastThreeWords) {
  const char* words[] = {"", "Great!", "Fantastic!", "Super!", "Good work", "Good job", "That's it"};
  EXPECT_EQ(praise_message(words[1], 1, "Ann"), "Great!");
  EXPECT_EQ(praise_message(words[3], 3, "Ann"), "Super!");
  EXPECT_EQ(praise_message(words[4], 4, "Ann"), "Good work, Ann!");
  EXPECT_EQ(praise_message(words[6], 6, "Ann"), "That's it, Ann!");
}

// Lesson 3 in mode 4 fits the first and last rows and gets the first. Lesson 2 in mode 2 gets
// column 5 from the second row, but in mode 1 falls through to the third, on row 21.
TEST(PraiseRuleFor, FirstMatchingRuleWins) {
  const std::vector<PraiseRule> rules = {
      {3, all_modes, PraisePlacement::at_text_position, 0, 0, {}},
      {2, modes(2), PraisePlacement::from_column, 21, 5, {}},
      {0, modes(1, 2), PraisePlacement::centred, 21, 0, {}},
      {0, modes(3, 4), PraisePlacement::centred, 19, 0, {}},
  };
  EXPECT_EQ(praise_rule_for(rules, 3, 4).placement, PraisePlacement::at_text_position);
  EXPECT_EQ(praise_rule_for(rules, 2, 2).column, 5);
  EXPECT_EQ(praise_rule_for(rules, 2, 1).row, 21);
  EXPECT_EQ(praise_rule_for(rules, 2, 1).placement, PraisePlacement::centred);
  EXPECT_EQ(praise_rule_for(rules, 4, 3).row, 19);
  EXPECT_EQ(praise_rule_for({}, 1, 1).row, 20) << "no rule: row 20 centred";
}

// Codes 70 and 71 share one text without a number; 53 shows the form that carries its number. The
// two blanks after "occurred." are part of the expected text.
TEST(ErrorMessage, DiskErrorsAndNumberedErrors) {
  EXPECT_EQ(error_message(70), "Please check the disk drive.");
  EXPECT_EQ(error_message(71), "Please check the disk drive.");
  EXPECT_EQ(error_message(53),
            "Error # 53 has occurred.  Please contact Veltharn Software with this information. You may want to try "
            "re-booting the system.");
}

TEST(PracticeRun, LeftDuringProblemOneCountsOneTriedNoneCorrect) {
  // Keys in order: lesson 2, practice, leave during the first problem, back to the contents, hand
  // back.
  FlowRun run({"2", "3", "<Left>", "4", "6"});
  // The old count of 4 must give way to 0, which shows that a run replaces the stored counts and
  // does not add to them.
  run.shared.progress[slot][2][course::field_practice_correct] = 4;  // an earlier run
  run.driven.student.answer_policy([](int) { return false; });
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.lesson(2)[course::field_practice_tried], 1);
  EXPECT_EQ(run.lesson(2)[course::field_practice_correct], 0);
  EXPECT_EQ(run.lesson(2)[course::field_status], 2);
  // Lesson 1 was never opened and reads 3, distinct from the 1 of a mastered lesson and the 2 of
  // one practised below the mark.
  EXPECT_EQ(run.lesson(1)[course::field_status], 3);
}

TEST(PracticeRun, FiveOfFiveMastersTheLessonAndPraisesEachProblem) {
  // Four right arrows lead from problem 1 to problem 5, and the left arrow ends the run there, so
  // the problem being left is counted as well.
  FlowRun run(std::vector<std::string>{"1", "3"} + repeat({"<Right>"}, 4) + std::vector<std::string>{"<Left>", "4", "6"});
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.lesson(1)[course::field_practice_tried], 5);
  EXPECT_EQ(run.lesson(1)[course::field_practice_correct], 5);
  EXPECT_EQ(run.lesson(1)[course::field_status], 1);
  const auto praise = run.driven.events("praise");
  ASSERT_EQ(praise.size(), 5u);
  // The praise word may differ from run to run, so any of the six forms is accepted.
  for (const auto& line : praise)
    EXPECT_THAT(trace_field(line, "text"),
                ::testing::AnyOf("Great!", "Fantastic!", "Super!", "Good work, Ann!", "Good job, Ann!", "That's it, Ann!"));
}

TEST(PracticeRun, RightArrowAfterProblemNineEndsTheRun) {
  // Nine right arrows: the ninth leaves for the mode menu, where "4" goes
  // back to the contents and "6" hands back.
  FlowRun run(std::vector<std::string>{"4", "3"} + repeat({"<Right>"}, 9) + std::vector<std::string>{"4", "6"});
  // The policy counts problems from 0, so 0, 2, 4, 6 and 8 are answered right: 5 of 9, about 0.56.
  run.driven.student.answer_policy([](int problem) { return problem % 2 == 0; });
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.stub.max_problem_number, 9);
  EXPECT_EQ(run.driven.events("judged").size(), 9u);
  EXPECT_EQ(run.lesson(4)[course::field_practice_tried], 9);
  EXPECT_EQ(run.lesson(4)[course::field_practice_correct], 5);
  EXPECT_EQ(run.lesson(4)[course::field_status], 2) << "5 of 9 is below 0.8";
}

TEST(PracticeRun, OtherModesCountNothing) {
  FlowRun run({"3", "1", "<Left>", "2", "<Left>", "4", "6"});
  run.run();
  ASSERT_TRUE(run.handed_back);
  // Two praises prove that both answers were judged right, so the zeros below come from the modes
  // and not from missing answers.
  EXPECT_EQ(run.driven.events("praise").size(), 2u);
  EXPECT_EQ(run.lesson(3)[course::field_practice_tried], 0);
  EXPECT_EQ(run.lesson(3)[course::field_practice_correct], 0);
}

// The unit test: 20 items, each finished with the right arrow; the results
// screen's space-bar pause is answered by the student.
std::vector<std::string> whole_test() { return std::vector<std::string>{"5"} + repeat({"<Right>"}, 20) + std::vector<std::string>{"6"}; }

TEST(LessonRun, EachProblemShownIsTracedOnceWithTheGeneratedFields) {
  // Three practice problems of lesson 2: the generator also runs after the
  // last one (for a problem never shown), which must not be traced.
  FlowRun run(std::vector<std::string>{"2", "3", "<Right>", "<Right>", "<Left>", "4", "6"});
  run.run();
  ASSERT_TRUE(run.handed_back);
  const auto problems = run.driven.events("problem");
  // Must be an ASSERT, as the loop below relies on the number of events.
  ASSERT_EQ(problems.size(), 3u);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(trace_field(problems[i], "program"), "stub");
    EXPECT_EQ(trace_field(problems[i], "lesson"), "2");
    EXPECT_EQ(trace_field(problems[i], "mode"), "3");
    EXPECT_EQ(trace_field(problems[i], "answer"), "7");
    // The values 1, 2 and 3 show that each trace line carries the fields of its own problem, in
    // the order generated.
    EXPECT_EQ(trace_field(problems[i], "drawn"), std::to_string(i + 1));
  }
  // Three problems shown plus the one generated after the last of them.
  EXPECT_EQ(run.stub.problems_drawn, 4);
}

TEST(LessonRun, TheShellPicksTheScreenOfTheModeAfterTheProblemScreen) {
  // One problem in each of modes 1 to 3 of lesson 1, then back to the contents and through the
  // whole unit test. The screens set below read no answer, so the plan's keys alone move the run
  // on.
  FlowRun run(std::vector<std::string>{"1", "1", "<Left>", "2", "<Left>", "3", "<Left>", "4"} + whole_test());
  std::vector<std::string> screens;
  auto& lesson = run.stub.unit.lessons[1];
  lesson.problem = [&screens](UnitProgram&) { screens.push_back("problem"); };
  lesson.demonstration = [&screens](UnitProgram&) { screens.push_back("demonstration"); };
  lesson.with_help = [&screens](UnitProgram&) { screens.push_back("with help"); };
  lesson.final_answer = [&screens](UnitProgram& program) {
    screens.push_back("final answer " + std::to_string(program.shell.position.current_mode));
  };
  // Test items come from all four lessons, so the others need the recording screens too.
  for (std::size_t l = 2; l <= 4; ++l) run.stub.unit.lessons[l] = lesson;
  run.run();
  ASSERT_TRUE(run.handed_back);
  // Three modes with two screens each make 6, and 20 test items with two each make 40.
  ASSERT_EQ(screens.size(), 6u + 2 * 20);
  // The first eight entries show each mode's pair once, the fourth pair being the first test item,
  // which uses the final_answer screen as practice does.
  EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 8),
            (std::vector<std::string>{"problem", "demonstration", "problem", "with help", "problem", "final answer 3",
                                      "problem", "final answer 4"}));
}

TEST(LessonRun, RendererModesAreTheShellsForEveryScreen) {
  // Every screen notes the renderer's modes it starts in, then switches
  // both on; the lesson asks for the column layout in mode 2 only. No
  // screen inherits a mode from the one before (nor from the last problem).
  FlowRun run(std::vector<std::string>{"1", "1", "<Left>", "2", "<Left>", "3", "<Left>", "4", "6"});
  std::vector<std::string> screens;
  auto& lesson = run.stub.unit.lessons[1];
  // Builds a screen that first records the modes it finds and then switches both on. Recording
  // must come first, or each screen would report its own settings.
  const auto note = [&screens](const char* name) {
    return [&screens, name](UnitProgram& program) {
      GlyphPen& pen = program.shell.pen;
      screens.push_back(std::string(name) + (pen.vertical ? " in columns" : "") + (pen.superscript ? " raised" : ""));
      pen.vertical = true;
      pen.superscript = true;
    };
  };
  lesson = {.problem = note("problem"),
            .demonstration = note("demonstration"),
            .with_help = note("with help"),
            .final_answer = note("final answer"),
            .vertical_modes = modes(2)};
  run.run();
  // Only the help screen reports columns: the problem screen before it in mode 2 does not, so
  // vertical_modes applies to the mode's own screen. "raised" must appear nowhere.
  EXPECT_EQ(screens, (std::vector<std::string>{"problem", "demonstration", "problem", "with help in columns", "problem",
                                               "final answer"}));
}

TEST(UnitTest, PassMarkAndFiveItemsOfEachLesson) {
  struct Case {
    const char* name;
    int right_items;
    int status;
  };
  // The two cases lie on either side of the pass mark: 16 of 20 is 0.8, 15 of 20 is 0.75.
  for (const Case& c : {Case{"16 right passes", 16, 1}, Case{"15 right fails", 15, 2}}) {
    FlowRun run(whole_test());
    // Items count from 0 here, so with 16 right items the answers to 0 to 15 are right and 16 to
    // 19 wrong.
    run.driven.student.answer_policy([&](int item) { return item < c.right_items; });
    run.run();
    ASSERT_TRUE(run.handed_back) << c.name;
    EXPECT_EQ(run.shared.progress[slot][course::unit_lesson][course::field_status], c.status) << c.name;
    int correct = 0;
    for (int lesson = 1; lesson <= 4; ++lesson) {
      EXPECT_EQ(run.lesson(lesson)[course::field_test_items], 5) << c.name;
      // Counted in the generator, so unlike a practice run the test generates no extra problem
      // after its last item.
      EXPECT_EQ(run.stub.test_items_of_lesson[lesson], 5) << c.name;
      correct += run.lesson(lesson)[course::field_test_correct];
    }
    // Only the sum over the lessons is checked, not which lesson the wrong items fall in.
    EXPECT_EQ(correct, c.right_items) << c.name;
    // The results screen was shown and waited for the space bar.
    ASSERT_FALSE(run.driven.student.pause_screens().empty()) << c.name;
    const auto& screen = run.driven.student.pause_screens().back();
    // Screen rows are indexed from 0, so this is row 7, the heading of the results table.
    EXPECT_THAT(screen[6], HasSubstr("Tried Correct")) << c.name;
  }
}

TEST(UnitTest, LeftArrowBeforeItemTwentyGoesOn) {
  // Nineteen left arrows stand where right arrows would; had one of them left the test, fewer than
  // 20 answers would be judged.
  FlowRun run(std::vector<std::string>{"5"} + repeat({"<Left>"}, 19) + std::vector<std::string>{"<Right>", "6"});
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.driven.events("judged").size(), 20u);
  EXPECT_EQ(run.shared.progress[slot][course::unit_lesson][course::field_status], 1);
}

TEST(UnitTest, LeftArrowAtItemTwentyKeepsCountsButNotTheStatus) {
  FlowRun run(std::vector<std::string>{"5"} + repeat({"<Right>"}, 19) + std::vector<std::string>{"<Left>", "6"});
  // With every answer right a finished test would store 1, so a 2 that survives shows that the
  // status was not written.
  run.shared.progress[slot][course::unit_lesson][course::field_status] = 2;  // from the stored record
  run.run();
  ASSERT_TRUE(run.handed_back);
  EXPECT_EQ(run.shared.progress[slot][course::unit_lesson][course::field_status], 2);
  // The counts are stored even so: five items in each lesson, all of them correct.
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(run.lesson(lesson)[course::field_test_items], 5);
    EXPECT_EQ(run.lesson(lesson)[course::field_test_correct], 5);
  }
  EXPECT_TRUE(run.driven.student.pause_screens().empty()) << "no results screen";
}

TEST(HandBack, FailingHandOverShowsTheMessageAndRetriesAfterTheSpaceBar) {
  struct Case {
    const char* name;
    int code;
    int times;
    const char* shown;
  };
  const Case cases[] = {
      {"disk not ready", 71, 1, "Please check the disk drive."},
      {"write-protected, twice", 70, 2, "Please check the disk drive."},
      {"missing program", 53, 1, "Error # 53 has occurred.  Please"},
  };
  for (const Case& c : cases) {
    // The failure text gives the operation, the program name, the error code and how often it
    // fails, as in "handover:VESKO2:70:2". The plan needs no key for the retry, since the student
    // answers the space-bar pause.
    FlowRun run({"6"}, {"handover:VESKO2:" + std::to_string(c.code) + ":" + std::to_string(c.times)});
    run.run();
    ASSERT_TRUE(run.handed_back) << c.name;
    EXPECT_EQ(run.driven.events("error").size(), static_cast<std::size_t>(c.times)) << c.name;
    // A handover is traced only when it succeeds, so there is one event however many attempts
    // failed before it. The next check indexes it, hence ASSERT.
    ASSERT_EQ(run.driven.events("handover").size(), 1u) << c.name;
    EXPECT_EQ(trace_field(run.driven.events("handover")[0], "name"), "VESKO2") << c.name;
    // One pause for each failure; the first of these screens is examined below.
    ASSERT_EQ(run.driven.student.pause_screens().size(), static_cast<std::size_t>(c.times)) << c.name;
    const auto& screen = run.driven.student.pause_screens().front();
    // Row 12 from column 3: the border cell, a blank, then the message.
    EXPECT_THAT(screen[11], ::testing::StartsWith(std::string("\u00b7 ") + c.shown)) << c.name;
  }
}

TEST(HandBack, LeavesNoKeyTrapBehindForTheNextProgram) {
  // The trap handler works on the unit's shell state, which is gone once
  // the unit has handed back: a key the next program traps must not reach it.
  testing::ShellFixture f("\"6\" <F10>");
  StubUnit stub;
  run_unit_program(*f.platform, f.shared, stub.unit);
  f.platform->enable_trap(platform::key_f10, true);
  // With the unit's handler gone, F10 must arrive as an ordinary key even though its trap is
  // enabled again.
  EXPECT_EQ(f.platform->wait_key(), platform::key_f10);
}

}  // namespace
}  // namespace shell
