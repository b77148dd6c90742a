// The lessons on worked examples: what each mode draws and asks, the key
// rules and corrections, the solution-set sentences and segments, and the
// rays' pixels on the number line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/text_layout.h"
#include "testing/unit_test_names.h"
#include "units/inequalities/tests/lesson_bench.h"

namespace inequalities {
namespace {

using namespace course::unit_tests;

using testing::LessonBench;
using testing::RecordingRules;
using F = RecordingRules::Formula;

// Must be the index of "x" in the shared letter table, since the expected formulas below spell the
// variable as x.
constexpr int glyph_of_x = 14;
constexpr int greater = sign_greater;
constexpr int less = sign_less;

// A view of the bench's own table, not a copy, so it may be used only while that bench exists.
LetterTable letters(const LessonBench& bench) { return LetterTable(bench.shared.variable_letters); }

// ---- Lesson 1 ---------------------------------------------------------------

TEST(SolvingLesson, DemonstrationWorksEachStepAndTurnsTheRayWithTheSign) {
  // One worked draw with the formulas and pixels it must leave. Each formula is given as text,
  // starting column and row.
  struct Case {
    const char* name;
    LinearDraw draw;
    std::vector<F> formulas;
    const char* hint;  // the "Add" hint, wrapped from row 20, column 8
    bool reversal_note;
    std::pair<int, int> bar_pixel;    // colour 1: the ray's bar
    std::pair<int, int> arrow_pixel;  // colour 2: its filled arrowhead
    std::pair<int, int> beyond_pixel; // colour 0: the other side of the circle
  };
  // The draws are boundary, coefficient, constant and posed sign. {2, -4, -2, less} gives the
  // right side 2 * -4 - 2 = -10, and dividing by -4 turns "<" into ">". The starting columns are
  // the centre 150 less 6 for each character: nine characters start at 96, three at 132.
  const Case cases[] = {
      {"negative coefficient: sign reversed, ray to the right, arrowhead lifted",
       {2, -4, -2, less},
       {{"-4x-2<-10", 96, 86}, {"-4x<-8", 114, 106}, {"x>2", 132, 126}},
       "Add 2 to each side of the ",
       true,
       {240, 49},
       {290, 49},
       {150, 50}},
      {"positive coefficient: ray to the right, no note",
       {3, 3, 5, greater},
       {{"3x+5>14", 108, 86}, {"3x>9", 126, 106}, {"x>3", 132, 126}},
       "Add -5 to each side of the ",
       false,
       {240, 51},
       {290, 50},
       {150, 50}},
      {"negative boundary: ray to the left",
       {-2, -5, 1, greater},
       {{"-5x+1>11", 102, 86}, {"-5x>10", 114, 106}, {"x<-2", 126, 126}},
       "Add -1 to each side of the ",
       true,
       {100, 51},
       {27, 50},
       {200, 50}},
  };
  // A new bench for each case, so that the recorded formulas and the pixels of one case cannot
  // leak into the next.
  for (const Case& c : cases) {
    LessonBench bench(1, 1);
    const Problem p = make_solving_problem(c.draw, glyph_of_x, letters(bench));
    bench.run(p, solving_lesson(p));
    EXPECT_EQ(bench.rules.formulas, c.formulas) << c.name;
    const auto& paused = bench.driven.student.pause_screens();
    // The demonstration pauses three times, but just the wait for the space key is captured. That
    // screen is needed here because the "Add" hint is cleared straight afterwards.
    ASSERT_EQ(paused.size(), 1u) << c.name;
    // The captured rows count from 0, so index 19 is text row 20; row() on the bench counts from
    // 1.
    EXPECT_THAT(paused[0][19], HasSubstr(c.hint)) << c.name;
    EXPECT_THAT(paused[0][20], HasSubstr("inequality.")) << c.name;
    if (c.reversal_note) {
      EXPECT_EQ(texts_not_shown(bench.grid(), {{20, 5, "(When you divide by a negative "}}), "") << c.name;
      EXPECT_THAT(bench.row(21), HasSubstr("number, reverse the inequality.)")) << c.name;
    } else {
      // Without a reversal nothing clears the divide hint, so it is still on the screen at the
      // end. With one, the note has taken its place.
      EXPECT_THAT(bench.row(20), HasSubstr("Now divide by 3.")) << c.name;
    }
    EXPECT_EQ(bench.fb().pixel(c.bar_pixel.first, c.bar_pixel.second), 1) << c.name;
    EXPECT_EQ(bench.fb().pixel(c.arrow_pixel.first, c.arrow_pixel.second), 2) << c.name;
    // With the boundary 2 the circle is centred on column 176, so column 150 lies on the side the
    // ray must leave empty.
    EXPECT_EQ(bench.fb().pixel(c.beyond_pixel.first, c.beyond_pixel.second), 0) << c.name;
  }
}

// An expected answer that begins with a sign makes the field refuse other first keys. Of the four
// characters typed, "<" and "2" are taken, and they form the wrong answer judged here.
TEST(SolvingLesson, PracticeRefusesKeysBeforeTheSignAndWorksAWrongAnswer) {
  // ">2" is expected: "-" and "2" as first keys only beep.
  LessonBench bench(1, 3, {R"("-2<2" <Enter>)"});
  const Problem p = make_solving_problem({2, -4, -2, less}, glyph_of_x, letters(bench));
  bench.run(p, solving_lesson(p));
  // The limit is the two expected characters and one spare, which is why the typed plan needs
  // Enter to finish the entry.
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{">2 max 3"}));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"<2 wrong"}));
  EXPECT_EQ(bench.count("bell"), 3u) << "two refused keys and the wrong answer";
  // The letter stands alone at 144 while the answer is typed. The worked solution then appears
  // beside it at 210, not over the wrong answer.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"-4x-2<-10", 96, 86}, {"x", 144, 106}, {"x>2", 210, 133}}));
  EXPECT_EQ(texts_not_shown(bench.grid(), {
                {18, 5, "The correct answer is "},
                {20, 5, "(When"},
            }),
            "");
  EXPECT_EQ(bench.count("praise"), 0u);
}

TEST(SolvingLesson, PracticeRightAnswerIsPraisedWithoutTheNote) {
  // With no typed answers given, the scripted student enters the expected one.
  LessonBench bench(1, 3);
  const Problem p = make_solving_problem({2, -4, -2, less}, glyph_of_x, letters(bench));
  bench.run(p, solving_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{">2 right"}));
  const auto praise = bench.driven.events("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_THAT(bench.row(20), HasSubstr(trace_field(praise[0], "text")));
  // The sign is reversed in this problem as well, but a right answer needs no explanation, and the
  // praise uses the same rows as the note.
  EXPECT_THAT(bench.row(21), Not(HasSubstr("reverse")));
  EXPECT_EQ(bench.shared.progress[unit_slot()][1][course::field_practice_correct], 1);
}

TEST(SolvingLesson, HelpModeSecondStepEndsAtItsLengthAndIsCorrected) {
  // "<3" has the length of ">2": the entry ends without Enter.
  LessonBench bench(1, 2, {R"("-8")", R"("<3")"});
  const Problem p = make_solving_problem({2, -4, -2, less}, glyph_of_x, letters(bench));
  bench.run(p, solving_lesson(p));
  // The steps differ in their limits: the first has a spare character (2 + 1), the second has
  // none.
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{"-8 max 3", ">2 max 2"}));
  // The lesson draws no correction itself, so the ">2" among the formulas comes from the answer
  // step. It starts at 157, the column after the letter: 144 plus the 13 that x advances.
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"-8 right", "<3 wrong"}));
  // The prefix is centred by its own length; the letter alone lands at 144.
  EXPECT_EQ(bench.rules.formulas,
            (std::vector<F>{{"-4x-2<-10", 96, 86}, {"-4x<", 126, 106}, {"x", 144, 126}, {">2", 157, 126}}));
  EXPECT_EQ(texts_not_shown(bench.grid(), {{20, 5, "(When"}}), "");
  EXPECT_EQ(bench.count("praise"), 0u);
}

// ---- Lesson 2 ---------------------------------------------------------------

struct SetCase {
  // A pair of inequalities with the sentence and the axis they must produce. Pixels are listed
  // close to both sides of a boundary, so a segment that stops short or runs over is noticed.
  const char* name;
  LinearDraw first;
  LinearDraw second;
  const char* sentence;
  // Chooses the layout to check: centred on row 20, or wrapped over rows 20 and 21.
  bool centred;
  std::vector<std::pair<int, int>> segment_pixels;  // colour 2
  std::vector<std::pair<int, int>> axis_pixels;     // colour 3: axis left as it was
  // Either arrowhead has colour 1 unless the segment runs out to that end of the axis, where it
  // takes the segment's colour 2.
  int left_arrowhead;                               // colour of (23, 57)
  int right_arrowhead;                              // colour of (297, 57)
};

TEST(CombiningLesson, SolutionSetSentencesAndSegments) {
  // The solution signs decide the case, not the posed ones. In the fourth, -3x+1>-11 is posed with
  // ">" but solves to x<4, so together with x<-2 both point left. The boundary -2 is column 144:
  // 142 belongs to the segment and 146 to the bare axis.
  const SetCase cases[] = {
      {"mixed directions, equal boundaries: empty", {3, 2, 1, greater}, {3, 2, 1, less},
       "The solution set is empty.", true, {}, {{100, 57}, {250, 57}}, 1, 1},
      {"mixed directions the other way round, equal boundaries: empty", {-1, 3, 2, less}, {-1, 3, 2, greater},
       "The solution set is empty.", true, {}, {{150, 57}}, 1, 1},
      {"both greater, equal boundaries: boundary 2 and the right arrowhead", {3, 2, 1, greater}, {3, 2, 1, greater},
       "The solution set is greater than 3.", false, {{186, 57}, {290, 58}}, {{180, 57}}, 1, 2},
      {"both less: the smaller and the left arrowhead", {-2, 2, 1, less}, {4, -3, 1, greater},
       "The solution set is less than -2.", false, {{30, 57}, {142, 58}}, {{146, 57}}, 2, 1},
      {"between names boundary 1 first", {5, 2, 1, less}, {-2, 2, 1, greater},
       "The solution set is between 5 and -2.", false, {{146, 57}, {198, 58}}, {{142, 57}, {202, 57}}, 1, 1},
  };
  for (const SetCase& c : cases) {
    LessonBench bench(2, 1);
    const Problem p = make_combining_problem(c.first, c.second, glyph_of_x, letters(bench));
    bench.run(p, combining_lesson(p));
    const std::string sentence = c.sentence;
    if (c.centred) {
      // The empty sentence has 26 characters, so it starts in column 20 - 13 = 7; the substring
      // index is one less because it counts from 0.
      const int column = 20 - static_cast<int>(sentence.size()) / 2;
      EXPECT_EQ(bench.row(20).substr(static_cast<std::size_t>(column - 1), sentence.size()), sentence) << c.name;
    } else {
      // Wrapped from column 5 in a width of 33, broken at a blank.
      const auto split = sentence.rfind(' ', 32);
      // The break is the last blank among the first 33 characters. "The solution set is between 5
      // and -2." breaks before "and", since the next blank is the 34th character. "The solution
      // set is less than -2." has exactly 33 characters and still moves "-2." to the second row.
      ASSERT_GE(sentence.size(), 33u) << c.name << ": a text of the full width is broken too";
      EXPECT_EQ(bench.text_at(20, 5, sentence.substr(0, split + 1)), sentence.substr(0, split + 1)) << c.name;
      EXPECT_EQ(bench.text_at(21, 5, sentence.substr(split + 1)), sentence.substr(split + 1)) << c.name;
    }
    for (const auto& [x, y] : c.segment_pixels) EXPECT_EQ(bench.fb().pixel(x, y), 2) << c.name << " at " << x;
    for (const auto& [x, y] : c.axis_pixels) EXPECT_EQ(bench.fb().pixel(x, y), 3) << c.name << " at " << x;
    EXPECT_EQ(bench.fb().pixel(23, 57), c.left_arrowhead) << c.name;
    EXPECT_EQ(bench.fb().pixel(297, 57), c.right_arrowhead) << c.name;
  }
}

TEST(CombiningLesson, DemonstrationDrawsBothSolutionsBesideTheInequalities) {
  LessonBench bench(2, 1);
  // A coefficient of 1 or -1 is allowed in this lesson, unlike in lesson 1. The formulas show the
  // difference in writing: 1 is left out (x+4<7), while -1 is printed (-1x-2>3).
  const Problem p = make_combining_problem({3, 1, 4, less}, {-5, -1, -2, greater}, glyph_of_x, letters(bench));
  bench.run(p, combining_lesson(p));
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"x+4<7", 50, 106},
                                                   {"-1x-2>3", 50, 126},
                                                   {"x<3", 200, 106},
                                                   {"x<-5", 200, 126}}));
  EXPECT_EQ(texts_not_shown(bench.grid(), {{12, 5, "Solve both inequalities:"}}), "");
  // Ray 1 ends left at 29, ray 2 too; both arrowheads filled.
  EXPECT_EQ(bench.fb().pixel(27, 50), 2);
  // The second ray runs below the axis, 14 rows under the first, so two rays in the same direction
  // do not cover each other.
  EXPECT_EQ(bench.fb().pixel(27, 64), 2);
}

TEST(CombiningLesson, PracticeEmptySetClearsTheSolveLineEvenAfterAWrongAnswer) {
  LessonBench bench(2, 3, {R"(">4" <Enter>)", R"("<3")"});
  // The solutions are x>3 and x<3, which exclude each other; the set sentence must appear although
  // the first answer is wrong.
  const Problem p = make_combining_problem({3, 2, 1, greater}, {3, 2, 1, less}, glyph_of_x, letters(bench));
  bench.run(p, combining_lesson(p));
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{">3 max 3", "<3 max 3"}));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{">4 wrong", "<3 right"}));
  // One wrong answer is enough to bring up both solutions at column 220, including the one that
  // was answered correctly.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"2x+1>7", 40, 106},
                                                   {"2x+1<7", 40, 126},
                                                   {"x", 160, 106},
                                                   {"x", 160, 126},
                                                   {"x>3", 220, 106},
                                                   {"x<3", 220, 126}}));
  EXPECT_THAT(bench.row(12), Not(HasSubstr("Solve")));
  EXPECT_THAT(bench.row(20), HasSubstr("The solution set is empty."));
  // The second answer is right, but praise needs both.
  EXPECT_EQ(bench.count("praise"), 0u);
}

TEST(CombiningLesson, HelpModeBothRightPraisesOnRowTwelve) {
  LessonBench bench(2, 2);
  const Problem p = make_combining_problem({3, 2, 1, greater}, {5, 2, 1, less}, glyph_of_x, letters(bench));
  bench.run(p, combining_lesson(p));
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{">3 max 3", "<5 max 3"}));
  const auto praise = bench.driven.events("praise");
  ASSERT_EQ(praise.size(), 1u);
  // Praise goes on row 12, where the instruction to solve stood, so that line has to be erased
  // first or the two texts would mix.
  EXPECT_THAT(bench.row(12), HasSubstr(trace_field(praise[0], "text")));
  EXPECT_THAT(bench.row(12), Not(HasSubstr("Solve")));
}

TEST(CombiningLesson, F10ErasesTheAnswerFromItsStartLeavingTheLetter) {
  // Typing a wrong start, F10 and the right answer leaves the same screen
  // as typing the right answer at once: the erased field starts right at
  // the answer, after the drawn letter.
  std::vector<std::uint8_t> screens[2];
  // Both plans end in the same two answers; just the first makes a detour through "<9" and F10.
  const std::vector<std::string> typed[2] = {{R"("<9" <F10> ">3")", R"("<5")"}, {R"(">3")", R"("<5")"}};
  for (int i = 0; i < 2; ++i) {
    LessonBench bench(2, 3, typed[i]);
    const Problem p = make_combining_problem({3, 2, 1, greater}, {5, 2, 1, less}, glyph_of_x, letters(bench));
    bench.run(p, combining_lesson(p));
    // Confirms that F10 really discarded "<9", so that the pixel comparison is made between two
    // right answers.
    EXPECT_EQ(bench.judged().front(), ">3 right") << i;
    const auto& pixels = bench.fb().pixels();
    // The pixels are copied because the bench that holds the screen is destroyed at the end of
    // each pass.
    screens[i].assign(pixels.begin(), pixels.end());
  }
  EXPECT_TRUE(screens[0] == screens[1]);
}

// ---- Lesson 3 ---------------------------------------------------------------

TEST(AbsoluteValueLesson, FractionalBoundaryIsTypedUnreduced) {
  struct Case {
    const char* name;
    const char* second_answer;
    const char* judged_second;
    std::size_t praised;
  };
  // The draw {2, 6, 4, greater} is |6x+4|>16. Its second case is 6x+4<-16, so 6x<-20 and the
  // boundary is -20/6. The equal value -10/3 is judged wrong because the answer is compared as
  // typed text.
  const Case cases[] = {
      {"the unreduced fraction is right", R"("<-20/6")", "<-20/6 right", 1},
      {"the reduced fraction is wrong", R"("<-10/3" <Enter>)", "<-10/3 wrong", 0},
  };
  for (const Case& c : cases) {
    LessonBench bench(3, 3, {R"(">2")", c.second_answer});
    const auto p = make_absolute_value_problem({2, 6, 4, greater}, glyph_of_x, letters(bench));
    // The builder returns nothing for a draw the lesson rejects, so this must hold before p is
    // dereferenced. Here the coefficient and right side are positive and the second boundary is
    // about -3.3, well within 11.
    ASSERT_TRUE(p);
    bench.run(*p, absolute_value_lesson(*p));
    EXPECT_EQ(bench.asked(), (std::vector<std::string>{">2 max 3", "<-20/6 max 7"})) << c.name;
    EXPECT_EQ(bench.judged(), (std::vector<std::string>{">2 right", c.judged_second})) << c.name;
    EXPECT_EQ(bench.count("praise"), c.praised) << c.name;
    // The note was shown before the second answer.
    bool noted = false;
    for (const auto& line : bench.driven.platform->trace_lines()) {
      // The search ends at the prompt for the second answer, so a pause that comes later does not
      // count.
      if (trace_field(line, "event") == "answer" && trace_field(line, "expected") == "<-20/6") break;
      noted = noted || trace_field(line, "event") == "pause";
    }
    EXPECT_TRUE(noted) << c.name;
    if (c.praised == 0) {
      // Both solutions drawn over the typed answers.
      const std::vector<F> corrected{{"x>2", 160, 115}, {"x<-20/6", 160, 135}};
      // The corrections are drawn last, so the final two records are compared and the earlier
      // formulas are left out of it.
      const std::vector<F> last(bench.rules.formulas.end() - 2, bench.rules.formulas.end());
      EXPECT_EQ(last, corrected) << c.name;
    }
    // Rays: case 1 to the right above the axis, case 2 to the left below it,
    // from the fractional column 8 * (-20/6) + 160, about 133.
    EXPECT_EQ(bench.fb().pixel(290, 50), 2) << c.name;
    EXPECT_EQ(bench.fb().pixel(27, 64), 2) << c.name;
    EXPECT_EQ(bench.fb().pixel(100, 64), 1) << c.name;
    EXPECT_EQ(bench.fb().pixel(140, 64), 0) << c.name;
  }
}

TEST(AbsoluteValueLesson, DemonstrationShowsTheCasesAndTheNote) {
  LessonBench bench(3, 1);
  const auto p = make_absolute_value_problem({2, 6, 4, greater}, glyph_of_x, letters(bench));
  ASSERT_TRUE(p);
  bench.run(*p, absolute_value_lesson(*p));
  // Digits 8 apart in this lesson; the bar takes 5 and a fraction slash 7.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"[6x+4[>16", 106, 85},
                                                   {"6x+4>16", 50, 115},
                                                   {"6x+4<-16", 50, 135},
                                                   {"x>2", 200, 115},
                                                   {"x<-20/6", 200, 135}}));
  EXPECT_EQ(texts_not_shown(bench.grid(), {{14, 5, "Solve both inequalities:"}}), "");
  EXPECT_THAT(bench.row(21), HasSubstr("Enter the unreduced fraction."));
  EXPECT_THAT(bench.row(20), Not(HasSubstr("solution set")));
  // Column 204 lies to the right of the boundary 2 at column 176, so a segment for x>2 would have
  // recoloured it.
  EXPECT_EQ(bench.fb().pixel(204, 57), 3) << "no segment in this lesson";
}

// ---- Lesson 4 ---------------------------------------------------------------

TEST(WordProblemLesson, HelpModeAnswersWithoutDollarsAndBlanks) {
  // The "$" and the blanks typed are ignored without a sound.
  LessonBench bench(4, 2, {R"(".08d < $40")", R"("d<500")"});
  // Draw 3 gives a rate of 8 cents and m = 4 gives 500 miles, so the amount left for mileage is
  // .08 * 500 = 40 dollars.
  const Problem p = make_word_problem(2, 3, 3, 4);
  bench.run(p, word_problem_lesson(p));
  // Neither limit has a spare character. ".08d<40" fills its 7 exactly, so the ignored "$" and
  // blanks must not be counted, or the entry would end too early.
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{".08d<40 max 7", "d<500 max 5"}));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{".08d<40 right", "d<500 right"}));
  EXPECT_EQ(bench.count("bell"), 0u);
  EXPECT_EQ(texts_not_shown(bench.grid(), {
                {18, 14, ".08d<40"},
                {20, 6, "Now solve it!  d<500 miles"},
            }),
            "");
  const auto praise = bench.driven.events("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_THAT(bench.row(12), HasSubstr(trace_field(praise[0], "text")));
  EXPECT_THAT(bench.row(14), Not(HasSubstr("$"))) << "the upper block is cleared";
}

TEST(WordProblemLesson, HelpModeCorrectsAWrongSolutionAndNamesTheUnit) {
  LessonBench bench(4, 2, {R"("8d>40")", R"("d>6")"});
  // The same rate and m draws as in the rental story, but name 1 gives a wage: 8 dollars for each
  // camera, the sign ">" and the solution 40 / 8 = 5.
  const Problem p = make_word_problem(1, 3, 3, 4);
  bench.run(p, word_problem_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"8d>40 right", "d>6 wrong"}));
  // The corrected solution replaces the typed "d>6" in place, and the unit word follows it.
  EXPECT_EQ(texts_not_shown(bench.grid(), {{20, 6, "Now solve it!  d>5 cameras"}}), "");
  EXPECT_EQ(bench.count("praise"), 0u);
}

TEST(WordProblemLesson, PracticeAnswerOfFullLengthEndsTheEntryByItself) {
  // No Enter is scripted: the limit equals the three digits of 500, so the third digit of "499"
  // closes the entry.
  LessonBench bench(4, 3, {R"("499")"});
  const Problem p = make_word_problem(2, 3, 3, 4);
  bench.run(p, word_problem_lesson(p));
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{"500 max 3"}));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"499 wrong"}));
  EXPECT_EQ(texts_not_shown(bench.grid(), {
                {15, 5, "How many miles? 499"},
                {19, 5, "The correct answer is 500 miles."},
                {12, 5, "Enter the final answer."},
            }),
            "");
  EXPECT_EQ(bench.count("praise"), 0u);
}

TEST(WordProblemLesson, DemonstrationLeadsFromTheStoryToTheSolution) {
  LessonBench bench(4, 1);
  // The largest draws give 175 dollars a week, a rate of 18 and 9 cameras, hence the total 175 +
  // 18 * 9 = 337 and the difference 162.
  const Problem p = make_word_problem(5, 8, 8, 8);  // the longest story: a wage
  bench.run(p, word_problem_lesson(p));
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 2u);
  EXPECT_EQ(texts_not_shown(bench.grid(), {{6, 5, "Joy earns"}}), "");
  EXPECT_THAT(bench.row(9), HasSubstr("$"));
  EXPECT_EQ(texts_not_shown(bench.grid(), {{12, 6, "Write the inequality.  "}}), "");
  EXPECT_THAT(bench.row(14), HasSubstr("$175 + 18d > $337"));
  EXPECT_THAT(bench.row(18), HasSubstr("18d > $162"));
  // The demonstration prints blanks around the sign; the help mode shows its typed solution
  // without them.
  EXPECT_EQ(texts_not_shown(bench.grid(), {{20, 6, "Now solve it!  d > 9 cameras"}}), "");
}

// ---- Renderer and keys ----------------------------------------------------

TEST(Renderer, AdvancesOfEachCharacter) {
  // The lesson is part of each case because the width of a digit depends on it: 10 columns in
  // lesson 1 and 8 in lesson 3.
  struct Case {
    const char* name;
    int lesson;
    const char* text;
    int end_x;  // pen after the formula drawn from 100
  };
  const Case cases[] = {
      // 3 100-110, x -123, + -133, 5 -143, > (5 + 3 after a digit) -164, 1 -174, 4 -184.
      {"an inequality", 1, "3x+5>14", 184},
      // - 100-110, 4 -120, x -133, - -143, 2 -153, < +8 -174, - (+3) -187, 1 -197, 0 -207.
      {"minus after a digit moves 3", 1, "-4x-2<-10", 207},
      // [ 100-105, 3 -113, x -126, + -136, 5 -144, [ (+5) -154, > +3 -170, 1 -178, 6 -186.
      {"absolute value, digits 8 apart", 3, "[3x+5[>16", 186},
      // x 100-113, < +3 -129, - -139, 2 -147, 0 -155, / (+5) -167, 6 -175.
      {"unreduced fraction", 3, "x<-20/6", 175},
      {"blanks and other characters are skipped", 1, " (=)", 100},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, 1);
    // The renderer takes the letter and its glyph from the shared problem state, so they are set
    // by hand where no problem is run.
    bench.shell.problem.problem_variables[1] = "x";
    bench.shell.problem.problem_variable_glyphs[1] = glyph_of_x;
    shell::draw_formula(bench.shell, c.text, 100, 90);
    EXPECT_EQ(bench.shell.pen.pen_x, c.end_x) << c.name;
  }
}

TEST(Renderer, SignsBarAndSlashAreDrawnInTheAnswerInk) {
  LessonBench bench(3, 1);
  // An ink other than the renderer's own 2, so that each pixel tells which of the two inks drew
  // it.
  bench.shell.answer.answer_ink = 3;
  bench.shell.problem.problem_variables[1] = "x";
  bench.shell.problem.problem_variable_glyphs[1] = glyph_of_x;
  shell::draw_formula(bench.shell, "[>-/", 100, 90);
  auto& fb = bench.fb();
  // The pen stands at 100 for the bar, 105 for ">", 121 for "-" and 131 for the slash. The
  // expected columns are offsets from these, such as 131 + 5 = 136 for the top of the slash.
  EXPECT_EQ(fb.pixel(100, 87), 3) << "bar from y - 3";
  EXPECT_EQ(fb.pixel(101, 102), 3) << "bar to y + 12";
  EXPECT_EQ(fb.pixel(108, 90), 3) << "> starts at the pen + 3";
  EXPECT_EQ(fb.pixel(117, 95), 3) << "> meets at (x + 9, y + 5)";
  EXPECT_EQ(fb.pixel(121, 95), 2) << "- in the renderer's ink";
  EXPECT_EQ(fb.pixel(136, 87), 3) << "/ from (x + 5, y - 3)";
  EXPECT_EQ(fb.pixel(129, 102), 3) << "/ to (x - 2, y + 12)";
}

TEST(AnswerKeys, GlyphKeysAcceptedByTheUnitsRules) {
  // A moment in the middle of an entry: what is expected, what has been typed so far and the next
  // key, with the verdict on that key.
  struct Case {
    const char* name;
    int lesson, mode;
    const char* expected;
    const char* typed;
    // The number of minus signs already typed. It is kept beside the text in the answer state, so
    // a case must set both to agree: "<--" goes with 2.
    int sign_count;
    char key;
    bool accepted;
  };
  // The first key is judged by the expected answer's first character. Either inequality sign is
  // taken there, even the wrong one, so the student can still make a mistake; later keys depend on
  // what is already typed.
  const Case cases[] = {
      {"expected sign first: minus refused", 1, 3, ">2", "", 0, '-', false},
      {"expected sign first: digit refused", 1, 3, ">2", "", 0, '2', false},
      {"expected sign first: either sign taken", 1, 3, ">2", "", 0, '<', true},
      {"a number first: minus taken", 1, 2, "-8", "", 0, '-', true},
      {"a number first: a sign is taken as the first key", 1, 2, "-8", "", 0, '>', true},
      {"a sign only as the first key", 2, 3, "<-20/6", "<", 0, '>', false},
      {"a third minus is taken", 3, 3, "<-20/6", "<--", 2, '-', true},
      {"a fourth minus is refused", 3, 3, "<-20/6", "<---", 3, '-', false},
      {"digits always", 3, 3, "<-20/6", "<-", 1, '7', true},
      {"the slash always", 3, 3, "<-20/6", "<-20", 1, '/', true},
      {"the letter in lesson 2, mode 2", 2, 2, ">3", ">", 0, 'x', true},
      {"not in practice", 2, 3, ">3", ">", 0, 'x', false},
      {"not in lesson 1", 1, 2, "-8", "-", 1, 'x', false},
      {"another letter never", 2, 2, ">3", ">", 0, 'k', false},
      {"plus never", 1, 2, "-8", "", 0, '+', false},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, c.mode);
    bench.shell.problem.problem_variables[1] = "x";
    bench.shell.answer.expected_answer = c.expected;
    bench.shell.answer.typed_answer = c.typed;
    bench.shell.answer.sign_count = c.sign_count;
    // The rule is asked directly, without a lesson run, so nothing is typed or drawn.
    EXPECT_EQ(bench.rules.accepts_glyph_key(bench.shell, std::string(1, c.key)), c.accepted) << c.name;
  }
}

TEST(AnswerKeys, TextKeysOfTheWordProblems) {
  LessonBench bench(4, 2);
  // Each key is paired with the character it enters, 0 meaning that it enters nothing. A capital D
  // becomes "d".
  const std::pair<const char*, char> cases[] = {{"5", '5'}, {"-", '-'}, {"D", 'd'}, {"+", '+'}, {".", '.'},
                                                {"<", '<'}, {">", '>'}, {"$", 0},   {" ", 0},   {"=", 0}};
  for (const auto& [key, taken] : cases) EXPECT_EQ(bench.rules.accept_text_key(bench.shell, key), taken) << key;
  // Refused keys stay silent in lesson 4, so a student may type "$" or a blank without a beep; the
  // glyph fields of lesson 1 do beep.
  EXPECT_FALSE(bench.rules.beeps_on_refused_text_key(bench.shell));
}

TEST(UnitData, PraisePlaces) {
  const shell::Unit unit = unit_data();
  // Each entry is lesson, mode and expected text row. Lesson 4 is listed twice because its row
  // changes with the mode: 12 with help, 20 in practice.
  const std::tuple<int, int, int> cases[] = {{1, 2, 20}, {1, 3, 20}, {2, 2, 12}, {2, 4, 12},
                                             {3, 2, 20}, {3, 3, 20}, {4, 2, 12}, {4, 3, 20}};
  for (const auto& [lesson, mode, row] : cases) {
    const shell::PraiseRule rule = shell::praise_rule_for(unit.praise_rules, lesson, mode);
    EXPECT_EQ(rule.placement, shell::PraisePlacement::centred);
    EXPECT_EQ(rule.row, row) << "lesson " << lesson << " mode " << mode;
  }
}

}  // namespace
}  // namespace inequalities
