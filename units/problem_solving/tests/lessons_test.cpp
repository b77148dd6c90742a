// The four lessons on worked examples: what each mode shows where, which
// steps it asks, when it praises and how a wrong answer is answered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/unit_test_names.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/problems.h"
#include "units/problem_solving/tests/lesson_bench.h"

namespace problem_solving {
namespace {

using namespace course::unit_tests;

using testing::LessonBench;

// The row on which the praise of the bench's run stands, or 0.
int praise_row(LessonBench& bench) {
  const auto praise = bench.events("praise");
  // No praise and more than one praise both give 0, so a test that expects a row also fails when
  // the praise comes twice.
  if (praise.size() != 1) return 0;
  const std::string text = trace_field(praise[0], "text");
  const auto grid = bench.grid();
  for (int row = 1; row <= 25; ++row)
    if (grid_row(grid, row).find(text) != std::string::npos) return row;
  // The praise was traced but its text stands on no row. This differs from 0, so a test that
  // expects no praise fails here too.
  return -1;
}

// ---- Age problems ------------------------------------------------------

const AgeProblem age_example = make_age_problem(make_name_pair(1), 8, 3, 2);

// With x = 8, d = 3 and m = 2 the first age is 2·8 + 3 = 19 and the sum 8 + 19 = 27. The screen is
// checked at each of the two pauses and once more at the end, because the solution is only looked
// for in the final grid.
TEST(AgeLesson, DemonstrationWritesTheVariablesTheEquationAndBothAges) {
  LessonBench bench(lesson_age, 1);
  bench.run(age_lesson(age_example));
  const auto& pauses = bench.driven.student.pause_screens();
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(texts_not_shown(pauses[0], {
                {12, 3, "Jack's age = x"},
                {14, 3, "John's age = 2x+3"},
                {21, 3, "Define the variables:"},
            }),
            "");
  EXPECT_EQ(texts_not_shown(pauses[1], {{17, 3, "x + (2x+3) = 27"}}), "");
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {6, 5, "John's age is 3 more than 2 "},
                {19, 7, "x = 8"},
                {12, 24, "Jack is 8"},
                {14, 24, "John is 19"},
                {17, 22, "Sum of ages = 27"},
            }),
            "");
  EXPECT_TRUE(bench.events("praise").empty()) << "the demonstration praises nothing";
}

// Three steps are asked, but only the last one decides the praise: a wrong equation is replaced by
// the right one and the lesson goes on, while a wrong x leaves the problem without praise.
TEST(AgeLesson, HelpModePraisesWhenTheLastAnswerIsRight) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool praised;
  };
  // A right answer needs no Enter, since the entry ends as soon as the text matches. The wrong
  // ones do: x+(3x+2)=27 has 11 characters against a limit of 12, and 9 is one key against a limit
  // of 2, so both would otherwise wait for another key.
  const Case cases[] = {
      {"all steps right", {R"("2x+3")", R"("x+(2x+3)=27")", R"("8")"}, true},
      {"a wrong equation corrected, x right", {R"("2x+3")", R"("x+(3x+2)=27" <Enter>)", R"("8")"}, true},
      {"x wrong", {R"("2x+3")", R"("x+(2x+3)=27")", R"("9" <Enter>)"}, false},
  };
  for (const Case& c : cases) {
    LessonBench bench(lesson_age, 2);
    bench.driven.student.typed_answers(c.keys);
    bench.run(age_lesson(age_example));
    // The list of expected texts is the same in all three cases, which also shows that a wrong
    // step is not asked a second time.
    EXPECT_THAT(bench.fields("answer", "expected"), ElementsAre("2x+3", "x+(2x+3)=27", "8")) << c.name;
    EXPECT_EQ(praise_row(bench), c.praised ? 20 : 0) << c.name;
    EXPECT_EQ(texts_not_shown(bench.grid(), {{16, 5, "x+(2x+3)=27"}}), "") << c.name << ": the equation as it should be";
    EXPECT_EQ(bench.lesson(lesson_age)[course::field_practice_correct], 0) << c.name << ": mode 2 counts nothing";
  }
}

// Mode 3 asks for the two ages directly, the second name's 8 first and then 19. One wrong age is
// enough to lose the count, whichever of the two it is, and the second question still follows a
// wrong first answer.
TEST(AgeLesson, PracticeCountsAProblemOnlyWhenBothAgesAreRight) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool right;
  };
  const Case cases[] = {
      {"both right", {R"("8")", R"("19")"}, true},
      {"first age wrong", {R"("9" <Enter>)", R"("19")"}, false},
      {"second age wrong", {R"("8")", R"("18" <Enter>)"}, false},
  };
  for (const Case& c : cases) {
    LessonBench bench(lesson_age, 3);
    bench.driven.student.typed_answers(c.keys);
    bench.run(age_lesson(age_example));
    EXPECT_EQ(bench.lesson(lesson_age)[course::field_practice_correct], c.right ? 1 : 0) << c.name;
    const auto grid = bench.grid();
    if (c.right) {
      EXPECT_EQ(praise_row(bench), 20) << c.name;
    } else {
      // The right ages beside the typed ones, the sum centred on row 21.
      EXPECT_EQ(texts_not_shown(grid, {
                    {16, 24, "Jack is 8"},
                    {18, 24, "John is 19"},
                    {21, 12, "Sum of ages = 27"},
                }),
                "") << c.name;
    }
  }
}

// ---- Distance problems -------------------------------------------------

const DistanceProblem distance_example = make_distance_problem(make_name_pair(1), 45, 50, 3);

// Jack drives 45 mph with 3 hours' head start, so he is 45·3 = 135 miles ahead. John gains 50 - 45
// = 5 miles each hour and needs 135/5 = 27 hours. The three pauses follow the working from the two
// distances through the equation to the combined terms.
TEST(DistanceLesson, DemonstrationWorksTheExample) {
  LessonBench bench(lesson_distance, 1);
  bench.run(distance_lesson(distance_example));
  const auto& pauses = bench.driven.student.pause_screens();
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_EQ(texts_not_shown(pauses[0], {
                {11, 16, "d = r x t"},
                {13, 3, "Jack's distance: 45(x + 3)"},
                {15, 3, "John's distance: 50x"},
            }),
            "");
  EXPECT_EQ(texts_not_shown(pauses[1], {{17, 8, "45x + 135 = 50x"}}), "");
  EXPECT_EQ(texts_not_shown(pauses[2], {{21, 3, "Combine like terms."}}), "");
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {19, 10, "5x = 135"},
                {21, 23, "x = 27 hours"},
                {6, 4, "Jack drove his car at 45 mph. 3 "},
            }),
            "");
}

// No answers are scripted here, and the student then answers every step correctly. The expected
// texts are the forms without blanks, while the screen shows the spaced ones.
TEST(DistanceLesson, HelpModeAsksEveryStepAndPraisesOnRowEleven) {
  LessonBench bench(lesson_distance, 2);
  bench.run(distance_lesson(distance_example));
  EXPECT_THAT(bench.fields("answer", "expected"), ElementsAre("45(x+3)", "50x", "45x+135=50x", "5x=135", "27"));
  EXPECT_EQ(praise_row(bench), 11);
  const auto grid = bench.grid();
  // The formula stood on row 11 in the demonstration, the same row the praise uses here, so
  // leftovers of it would run into the praise text.
  EXPECT_THAT(grid_row(grid, 11), ::testing::Not(HasSubstr("d = r x t"))) << "the strip is cleared first";
  EXPECT_EQ(texts_not_shown(grid, {{21, 3, "Solve the equation: x = 27 hours"}}), "");
}

// The typed 9 stays on the screen inside its sentence and the right time is added two rows below,
// instead of replacing the answer as in the worked modes. Enter is needed because 9 is shorter
// than the expected 27.
TEST(DistanceLesson, WrongPracticeAnswerIsFollowedByTheTime) {
  LessonBench bench(lesson_distance, 3);
  bench.driven.student.typed_answers({R"("9" <Enter>)"});
  bench.run(distance_lesson(distance_example));
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {16, 4, "It took 9 hours."},
                {18, 4, "The correct answer is 27 hours."},
            }),
            "");
  EXPECT_TRUE(bench.events("praise").empty());
}

// ---- Coin problems -----------------------------------------------------

const CoinProblem coin_example = make_coin_problem(make_name_pair(1), 1, 3, 6, 3);

TEST(CoinLesson, DemonstrationOfJacksNineCoins) {
  LessonBench bench(lesson_coin, 1);
  bench.run(coin_lesson(coin_example));
  const auto& pauses = bench.driven.student.pause_screens();
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(texts_not_shown(pauses[0], {
                {12, 3, "Half dollars: .50c"},
                {14, 3, "Dimes: .10(9-c)"},
                {16, 9, ".9 - .10c"},
                {19, 8, ".50c + .9 - .10c = 3.30"},
            }),
            "");
  // The counts are looked for on rows 13 and 15, one below the rows 12 and 14 that held the
  // variables, so the old texts would stay visible if they were not cleared.
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {13, 3, "Half dollars = 6"},
                {15, 3, "Dimes = 3"},
                {21, 25, "c = 6"},
            }),
            "");
  EXPECT_THAT(grid_row(grid, 12), ::testing::Not(HasSubstr(".50c"))) << "the variables are cleared for the result";
  EXPECT_EQ(bench.driven.platform->display().pixels().pixel(160, 137), 2) << "the line under the variables";
}

TEST(CoinLesson, HelpModeWithPenniesSecond) {
  // 6 nickels and 2 pennies: 8 coins, .08 - .01c.
  LessonBench bench(lesson_coin, 2);
  bench.run(coin_lesson(make_coin_problem(make_name_pair(2), 4, 5, 6, 2)));
  // The first coin's own term .05c is not asked; the steps begin with the second coin's. The total
  // is 6·.05 + 2·.01 = .32, and .04c = .24 gives c = 6, which leaves 8 - 6 = 2 pennies.
  EXPECT_THAT(bench.fields("answer", "expected"), ElementsAre(".01(8-c)", ".05c+.08-.01c=.32", "6", "2"));
  const auto grid = bench.grid();
  // The blanks behind the 6 belong to the expected text, so remains of a longer text in those
  // cells would be reported.
  EXPECT_EQ(texts_not_shown(grid, {
                {12, 3, "Nickels = 6  "},
                {14, 3, "Pennies = 2"},
            }),
            "");
  EXPECT_EQ(praise_row(bench), 16);
}

// Mode 4 counts in the test field of the lesson record rather than the practice field, and one
// item needs both counts right.
TEST(CoinLesson, ATestItemCountsOnlyWithBothCountsRight) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool right;
  };
  // The point is a valid key in the coin lesson, so .6 uses up the limit of two keys for the
  // expected 6 and ends without Enter. It is wrong because the texts are compared, not the values.
  const Case cases[] = {
      {"both right", {R"("6")", R"("3")"}, true},
      {"second count wrong", {R"("6")", R"("4" <Enter>)"}, false},
      {"first count typed with a point", {R"(".6")", R"("3")"}, false},
  };
  for (const Case& c : cases) {
    LessonBench bench(lesson_coin, 4);
    bench.driven.student.typed_answers(c.keys);
    bench.run(coin_lesson(coin_example));
    EXPECT_EQ(bench.lesson(lesson_coin)[course::field_test_correct], c.right ? 1 : 0) << c.name;
    const auto grid = bench.grid();
    if (c.right) {
      EXPECT_EQ(praise_row(bench), 20) << c.name;
    } else {
      EXPECT_EQ(texts_not_shown(grid, {
                    {16, 22, "Half dollars = 6"},
                    {18, 22, "Dimes = 3"},
                }),
                "") << c.name;
    }
  }
}

// ---- Integer problems --------------------------------------------------

TEST(IntegerLesson, DemonstrationShowsAOneDigitConstantWithABlank) {
  // With n = 2, a = 7 and s = 1 the constant k is 1·2·1/2 = 1 and the sum 2·7 + 1 = 15.
  LessonBench bench(lesson_integer, 1);
  bench.run(integer_lesson(make_integer_problem(make_name_pair(1), 2, 7, 1)));
  const auto& pauses = bench.driven.student.pause_screens();
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(texts_not_shown(pauses[0], {
                {12, 5, "Integer 1 =         x"},
                {13, 5, "Integer 2 =         x + 1"},
            }),
            "");
  EXPECT_EQ(texts_not_shown(pauses[1], {{15, 24, "2x + 1 = 15"}}), "");
  const auto grid = bench.grid();
  // The gap left between the two parts of each integer line at the first pause is now filled with
  // the values 7 and 8; the x part keeps its column.
  EXPECT_EQ(texts_not_shown(grid, {
                {20, 3, "Solve the equation:   x = "},
                {20, 29, "7"},
                {12, 5, "Integer 1 =  7 =    x"},
                {13, 5, "Integer 2 =  8 =    x"},
            }),
            "");
  // A line of exactly the width breaks at its last blank.
  EXPECT_EQ(texts_not_shown(grid, {{6, 5, "Find 2 consecutive integers "}}), "");
  EXPECT_EQ(texts_not_shown(grid, {{8, 5, "whose sum is 15."}}), "") << "double spacing";
  EXPECT_EQ(bench.driven.platform->display().pixels().pixel(230, 8 * 13 + 2), 3) << "the sum line";
}

// With n = 5, a = 61 and s = 2 the constant is 2·5·4/2 = 20 and the sum 5·61 + 20 = 325. A
// two-digit constant follows the sign without a blank, unlike the one-digit case above.
TEST(IntegerLesson, LargestProblemShowsItsEquationUnderFiveIntegers) {
  LessonBench bench(lesson_integer, 1);
  bench.run(integer_lesson(make_integer_problem(make_name_pair(1), 5, 61, 2)));
  const auto& pauses = bench.driven.student.pause_screens();
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(texts_not_shown(pauses[0], {{16, 5, "Integer 5 =         x + 8"}}), "");
  // The equation moves down with the list: it stands two rows below the last integer, on row 18
  // after row 16 here and on row 15 after row 13 with two integers.
  EXPECT_EQ(texts_not_shown(pauses[1], {{18, 24, "5x +20 = 325"}}), "");
}

TEST(IntegerLesson, HelpModeAsksEveryStepTypedWithoutTheBlankAndNeverPraises) {
  LessonBench bench(lesson_integer, 2);
  // A wrong offset digit is judged at its key and replaced.
  bench.driven.student.typed_answers({R"("2")"});
  bench.run(integer_lesson(make_integer_problem(make_name_pair(1), 2, 7, 1)));
  // Only the second integer's offset is asked, as the first one's is 0. The 7 comes twice, once as
  // x and once as the first integer, before the 8.
  EXPECT_THAT(bench.fields("answer", "expected"), ElementsAre("1", "2x+1=15", "7", "7", "8"));
  const auto answers = bench.events("answer");
  // A limit of one key, not the usual length plus one, is what lets the wrong 2 end the answer
  // without Enter.
  EXPECT_EQ(trace_field(answers[0], "max"), "1");
  EXPECT_EQ(texts_not_shown(bench.grid(), {{13, 25, "x + 1"}}), "");
  // One bell for the one wrong answer; after the scripted 2 the student answers the remaining
  // steps correctly.
  EXPECT_EQ(bench.events("bell").size(), 1u);
  EXPECT_TRUE(bench.events("praise").empty());
}

// The values are 10 + 2(i - 1), so the fourth is 16 and the scripted 15 misses it. The fifth
// answer is right again, which shows that a later right answer does not make up for an earlier
// wrong one.
TEST(IntegerLesson, PracticeCountsTheProblemOnlyWithEveryIntegerRight) {
  const IntegerProblem p = make_integer_problem(make_name_pair(1), 5, 10, 2);  // 10, 12, 14, 16, 18
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool right;
  };
  // An empty key list means that the student gives the right answer to every question.
  const Case cases[] = {
      {"all five right", {}, true},
      {"the fourth wrong", {R"("10")", R"("12")", R"("14")", R"("15" <Enter>)", R"("18")"}, false},
  };
  for (const Case& c : cases) {
    LessonBench bench(lesson_integer, 3);
    bench.driven.student.typed_answers(c.keys);
    bench.run(integer_lesson(p));
    EXPECT_EQ(bench.lesson(lesson_integer)[course::field_practice_correct], c.right ? 1 : 0) << c.name;
    const auto grid = bench.grid();
    if (c.right) {
      EXPECT_EQ(praise_row(bench), 20) << c.name;
    } else {
      EXPECT_EQ(texts_not_shown(grid, {{20, 3, "Look at the correct answer:"}}), "") << c.name;
      // Integer i stands on row 13 + i, so the missed 16 is read from row 17. The three cells
      // compared hold one blank and two digits, which fits because all five values here have two
      // digits.
      for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(cells(grid, 13 + i, 25, 3), " " + std::to_string(p.value(i))) << c.name << " integer " << i;
    }
  }
}

}  // namespace
}  // namespace problem_solving
