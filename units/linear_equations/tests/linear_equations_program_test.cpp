// The Linear Equations program run whole by a scripted student, and single
// lessons run on worked examples whose drawing is checked formula by
// formula and pixel by pixel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/raster/text.h"
#include "shell/lesson_flow.h"
#include "shell/praise.h"
#include "testing/key_plans.h"
#include "testing/screen_cells.h"
#include "testing/unit_fixtures.h"
#include "testing/unit_test_names.h"
#include "units/linear_equations/answer_rules.h"
#include "units/linear_equations/lessons.h"
#include "units/linear_equations/linear_equations_program.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {
namespace {

using namespace course::unit_tests;

// ---- Single lessons on worked examples ---------------------------------

using RecordingRules = course::testing::RecordingRules<AnswerRules>;

// The expected texts below spell out "k", so this index and the letter table have to agree.
constexpr int glyph_of_k = 7;

using LessonBench = course::testing::LessonBench<RecordingRules, unit_data>;

// The problem is 3 * -2 + 5 = -1. Each formula is recorded as text, x and y in drawing order, so
// the comparison fails on a line that is missing, moved or drawn out of turn.
TEST(SolvingLesson, DemonstrationOfTheWorkedExampleDrawsEachLine) {
  LessonBench bench(1, 1, {"<Left>"});
  const LetterTable letters(bench.shared.variable_letters);
  const SolvingProblem p = make_solving_problem(3, -2, 5, 7, letters);
  // Stops here if the letter table changes, before every formula below fails for the same reason.
  ASSERT_EQ(p.letter, "k");
  // The test builds the problem itself, so it also has to give the bench the letter and glyph
  // before the screens run.
  bench.use_letter(p.letter, p.glyph);
  shell::run_lesson_screens(bench.program, solving_lesson(p));
  using F = RecordingRules::Formula;
  // The equals signs line up under the lower panel's copy of the equation
  // ("=" at 195); the right sides end at x = 252.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{
                                      {"3k+5=-1", 90, 45},
                                      {"3k+5=", 140, 85},
                                      {"-1", 230, 85},
                                      {"-5", 167, 100},
                                      {"=", 195, 100},
                                      {"-5", 227, 100},
                                      {"3k", 165, 120},
                                      {"=", 195, 120},
                                      {"-6", 230, 120},
                                      {"k", 175, 141},
                                      {"=", 195, 141},
                                      {"-2", 230, 141},
                                  }));
  // Two space-bar pauses, then the navigation bar.
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 2u);
  // The scripted <Left> at the navigation bar is what ends the lesson, and it is left behind as a
  // request to go back.
  EXPECT_EQ(bench.shell.position.nav_request, shell::NavRequest::back);
}

TEST(SolvingLesson, WrongFinalAnswerIsWorkedUnderTheTopEquation) {
  LessonBench bench(1, 3, {"<Left>"});
  // Makes the student miss every question; it has to be set before the lesson runs, because the
  // answers are given during the run.
  bench.driven.student.answer_policy([](int) { return false; });
  const SolvingProblem p = make_solving_problem(3, -2, 5, 7, LetterTable(bench.shared.variable_letters));
  bench.use_letter(p.letter, p.glyph);
  shell::run_lesson_screens(bench.program, solving_lesson(p));
  using F = RecordingRules::Formula;
  // The top equation's "=" is at 145; the answer and the worked answer start 12 left of it.
  EXPECT_EQ(bench.rules.formulas,
            (std::vector<F>{{"3k+5=-1", 90, 45}, {"k=", 133, 115}, {"k=-2", 133, 150}}));
  const auto grid = platform::decode_text_grid(bench.fb());
  EXPECT_EQ(texts_not_shown(grid, {{18, 6, "The correct answer is:"}}), "");
  // A corrected answer earns no praise, even though the lesson runs on to its end.
  EXPECT_TRUE(bench.driven.events("praise").empty());
}

TEST(SimplifyingLesson, DemonstrationOfTheWorkedExampleDrawsEachStep) {
  LessonBench bench(2, 1, {"<Left>"});
  // The letter's terms combine to 5 + 3 * -2 = -1 and the right side to 19 - 12 = 7, which gives k
  // = -7. The coefficient -1 is written out as "-1k" until the last step drops it.
  const SimplifyingProblem p =
      make_simplifying_problem(-7, 5, -2, 3, 4, 1, glyph_of_k, LetterTable(bench.shared.variable_letters));
  // The steps fill two pages of three lines at y 115, 133 and 151. The last line of the first
  // page, "-1k=19-12", is drawn again at the top of the second, so it is expected twice. As an
  // example of the centring, the 17 characters of the second formula start at 160 - 17 * 6 = 58.
  bench.use_letter(p.letter, p.glyph);
  shell::run_lesson_screens(bench.program, simplifying_lesson(p));
  using F = RecordingRules::Formula;
  // Each step centred (6 pixels a character) on 160, the problem on 150.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{
                                      {"5k+3(4-2k)=19", 72, 54},
                                      {"5k+3(4)+3(-2k)=19", 58, 115},
                                      {"5k+12-6k=19", 94, 133},
                                      {"-1k=19-12", 106, 151},
                                      {"-1k=19-12", 106, 115},
                                      {"-1k=7", 130, 133},
                                      {"k=-7", 136, 151},
                                  }));
  // Instructions from row 11, column 5, in lines of 32, double spaced.
  const auto& screens = bench.driven.student.pause_screens();
  // An assertion, not an expectation, because the screens are indexed below.
  ASSERT_EQ(screens.size(), 3u);
  // Column 5 is index 4 of the row string. The next word, "parentheses", no longer fits in 32
  // characters, so it opens row 13.
  EXPECT_EQ(course::testing::grid_row(screens[0], 11).substr(4, 31), "Multiply each number inside the");
  EXPECT_EQ(course::testing::grid_row(screens[0], 13).substr(4, 18), "parentheses by +3.");
  // The amount is quoted with its sign, hence "Subtract +12" and "by +3" rather than bare numbers.
  EXPECT_EQ(course::testing::grid_row(screens[1], 11).substr(4, 31), "Subtract +12 from each side and");
  EXPECT_EQ(course::testing::grid_row(screens[1], 13).substr(4, 22), "combine the variables.");
}

TEST(SimplifyingLesson, HelpModeAsksEveryStepAndPraisesFromColumnFive) {
  LessonBench bench(2, 2, {"<Left>"});
  const SimplifyingProblem p =
      make_simplifying_problem(-7, 5, -2, 3, 4, 1, glyph_of_k, LetterTable(bench.shared.variable_letters));
  bench.use_letter(p.letter, p.glyph);
  shell::run_lesson_screens(bench.program, simplifying_lesson(p));
  // The step with the products still unmultiplied is not asked for. The first field allows 12
  // characters for an answer of 11; the other three are exactly as long as their answers, 9, 5 and
  // 4.
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{"5k+12-6k=19 max 12", "-1k=19-12 max 9", "-1k=7 max 5", "k=-7 max 4"}));
  const auto praise = bench.driven.events("praise");
  // One praise for the whole problem, not one for each of the four steps.
  ASSERT_EQ(praise.size(), 1u);
  // The wording is read from the trace instead of being fixed here, so the test checks the place
  // of the praise whichever phrase was used.
  const std::string text = trace_field(praise[0], "text");
  EXPECT_EQ(text_at(platform::decode_text_grid(bench.fb()), 21, 5, text), text);
  // Progress is indexed by unit slot, then lesson, then field; the 2 is the lesson, not the mode.
  EXPECT_EQ(bench.shared.progress[unit_slot()][2][course::field_practice_correct], 0) << "mode 2 counts nothing";
}

TEST(WordProblemLesson, HelpModeTakesTheEquationOnlyInItsOwnOrder) {
  // "The number k increased by 12 is 15." is k+12=15; 12+k=15 is judged
  // wrong (and corrected), and the solved problem is praised all the same.
  LessonBench bench(4, 2, {"<Left>"});
  // Scripts only the first question, the equation. Both orders hold at k = 3, so the rejection
  // shows that the text is compared and not its value.
  bench.driven.student.typed_answers({"\"12+k=15\" <Enter>"});
  const WordProblem p = make_word_problem(9, 12, 3, glyph_of_k, LetterTable(bench.shared.variable_letters));
  bench.use_letter(p.letter, p.glyph);
  shell::run_lesson_screens(bench.program, word_problem_lesson(p));
  const auto judged = bench.driven.events("judged");
  // The first judgement is for the equation, the second for the solution that is asked after the
  // correction.
  ASSERT_EQ(judged.size(), 2u);
  EXPECT_EQ(trace_field(judged[0], "typed"), "12+k=15");
  EXPECT_EQ(trace_field(judged[0], "right"), "false");
  EXPECT_EQ(trace_field(judged[1], "right"), "true");
  EXPECT_EQ(bench.driven.events("praise").size(), 1u);
}

TEST(UnitData, PraisePlaces) {
  struct Case {
    const char* name;
    int lesson, mode;
    shell::PraisePlacement placement;
    int row, column;
  };
  using P = shell::PraisePlacement;
  // Row and column are 0 where the placement does not use them; the checks below skip those
  // values.
  const Case cases[] = {
      {"solving, demonstration", 1, 1, P::centred, 21, 0},
      {"solving, practice", 1, 3, P::centred, 19, 0},
      {"simplifying, help", 2, 2, P::from_column, 21, 5},
      {"simplifying, test", 2, 4, P::centred, 19, 0},
      {"graphing, help", 3, 2, P::at_text_position, 0, 0},
      {"graphing, test", 3, 4, P::at_text_position, 0, 0},
      {"word problems, help", 4, 2, P::centred, 21, 0},
      {"word problems, practice", 4, 3, P::centred, 19, 0},
  };
  const shell::Unit unit = unit_data();
  for (const Case& c : cases) {
    const shell::PraiseRule rule = shell::praise_rule_for(unit.praise_rules, c.lesson, c.mode);
    EXPECT_EQ(rule.placement, c.placement) << c.name;
    // Praise at the text position goes wherever the lesson last set the cursor, so the rule's row
    // says nothing there. The column counts only for from_column, since centring works it out from
    // the text.
    if (c.placement != P::at_text_position) {
      EXPECT_EQ(rule.row, c.row) << c.name;
    }
    if (c.placement == P::from_column) {
      EXPECT_EQ(rule.column, c.column) << c.name;
    }
  }
}

// The grid puts x at 225 + 20x and y at 101 - 4y, so (0, -4) is at pixel (225, 117) and (1, -1) at
// (245, 105).
TEST(GraphingLesson, DemonstrationPlotsBothPointsAndTheLine) {
  LessonBench bench(3, 1, {"<Left>"});
  const GraphingProblem p = make_graphing_problem(3, -4);  // y=3x-4: (0, -4) and (1, -1)
  shell::run_lesson_screens(bench.program, graphing_lesson(p));
  auto& fb = bench.fb();
  // Points are 3 x 3 squares in colour 2 from (px, py - 1).
  EXPECT_EQ(fb.pixel(225, 117), 2);
  // Top row of the first square, py - 1. The check at (247, 106) further down is the opposite
  // corner of the second square, px + 2 and py + 1.
  EXPECT_EQ(fb.pixel(225, 116), 2);
  EXPECT_EQ(fb.pixel(245, 105), 2);
  EXPECT_EQ(fb.pixel(247, 106), 2);
  // The line through (-3, -13) and (3, 5), one and two pixels right.
  EXPECT_EQ(fb.pixel(166, 153), 1);
  // Two neighbouring pixels are checked because the line is drawn twice, each time one pixel
  // further right; its left end, (-3, -13), is at (165, 153).
  EXPECT_EQ(fb.pixel(167, 153), 1);
  EXPECT_EQ(fb.pixel(286, 81), 1);
  const auto grid = platform::decode_text_grid(fb);
  EXPECT_THAT(grid[6], HasSubstr("y=3x-4"));
  // The table rows (its ruled lines cross some cells): x ends at column 12, y at 16.
  EXPECT_THAT(grid[11], HasSubstr("  0\u00b7 -4 "));
  EXPECT_THAT(grid[13], HasSubstr("  1\u00b7 -1 "));
}

TEST(GraphingLesson, PracticePlotsTheStudentsPointsCappedAtTen) {
  // y=2x-5: -5 at x = 0 (a two-character field) and -3 at x = 1.
  LessonBench bench(3, 3, {"<Left>"});
  // "9" leaves the two-character field unfilled and needs <Enter>; "95" fills its field, which
  // ends the entry by itself.
  bench.driven.student.typed_answers({"\"9\" <Enter>", "\"95\""});
  shell::run_lesson_screens(bench.program, graphing_lesson(make_graphing_problem(2, -5)));
  auto& fb = bench.fb();
  EXPECT_EQ(fb.pixel(225, 101 - 4 * 9), 2) << "9 is plotted as typed";
  // Without the cap, 95 would give 101 - 380, far above the top of the screen.
  EXPECT_EQ(fb.pixel(245, 101 - 4 * 10), 2) << "95 is plotted at 10";
  EXPECT_NE(fb.pixel(225, 121), 2) << "the right point (0, -5) is not plotted";
  // At x = -3 the correct line is at y = -11, which is pixel row 101 + 44 = 145.
  EXPECT_EQ(fb.pixel(166, 145), 1) << "the correct line is drawn all the same";
  const auto grid = platform::decode_text_grid(fb);
  EXPECT_THAT(grid[19], HasSubstr("Your points are not"));
  EXPECT_THAT(grid[20], HasSubstr("on the line."));
  // The line is drawn whether or not the points fit it; praise needs both points right.
  EXPECT_TRUE(bench.driven.events("praise").empty());
}

// No answers are scripted, so the student gives the right ones and the lesson takes the praise
// path.
TEST(GraphingLesson, PracticeBothRightPraisesAtRowTwentyColumnTwenty) {
  LessonBench bench(3, 3, {"<Left>"});
  shell::run_lesson_screens(bench.program, graphing_lesson(make_graphing_problem(2, -5)));
  const auto praise = bench.driven.events("praise");
  ASSERT_EQ(praise.size(), 1u);
  const auto grid = platform::decode_text_grid(bench.fb());
  const std::string text = trace_field(praise[0], "text");
  // The decoded grid counts rows from 0, so index 19 is screen row 20.
  EXPECT_NE(grid[19].find(text), std::string::npos) << grid[19];
  // Mode 3 counts a correct problem, unlike the help mode of lesson 2 above, which leaves the same
  // field at 0.
  EXPECT_EQ(bench.shared.progress[unit_slot()][3][course::field_practice_correct], 1);
}

}  // namespace
}  // namespace linear_equations
