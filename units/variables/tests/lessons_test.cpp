// The Variables unit's renderer and answer keys, and its four lessons run
// on worked examples by a scripted student: what is drawn where, which
// keys are taken, what is judged right.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/glyph_text.h"
#include "shell/lesson_screen.h"
#include "testing/unit_test_names.h"
#include "units/variables/tests/lesson_bench.h"

namespace variables {
namespace {

using namespace course::unit_tests;

using testing::LessonBench;
using F = testing::RecordingRules::Formula;

// These numbers go both to the problem makers and to use_letters. The two must name the same
// letter, because a key for a letter that is not set up for the problem is refused.
constexpr int glyph_of_c = 2;
constexpr int glyph_of_k = 7;
constexpr int glyph_of_x = 14;

LetterTable letters_of(const LessonBench& bench) { return LetterTable(bench.shared.variable_letters); }

// ---- Renderer ----------------------------------------------------------

TEST(Renderer, SignsAdvanceTwelveAndKeepTheGapOfAPreviousFormulasDigit) {
  LessonBench bench(1, 1);
  bench.use_letters({{"x", glyph_of_x}});
  auto& rules = bench.rules;
  shell::draw_formula(bench.shell, "3x+5=", 90, 45);
  // 3 at 90, x at 100, + at 116 (after a letter: no gap), 5 at 128, = 5
  // further after the digit at 143; the pen ends at 159.
  std::vector<int> xs;
  // The recorder notes the pen before a character is drawn, so a gap added while drawing is not in
  // these numbers: "=" is noted at 138 although it stands at 143.
  for (const auto& c : rules.chars) xs.push_back(c.x);
  EXPECT_EQ(xs, (std::vector<int>{90, 100, 116, 128, 138}));
  EXPECT_EQ(bench.shell.pen.equals_x, 143);
  EXPECT_EQ(bench.shell.pen.pen_x, 159);
  // ")" right after a letter is not moved left, and clears after_digit.
  shell::draw_formula(bench.shell, "(2x)", 40, 100);
  // The advances are 8 for "(", 10 for the digit, 16 for the letter and 12 for ")", which puts the
  // pen at 86.
  EXPECT_EQ(bench.shell.pen.pen_x, 40 + 8 + 10 + 16 + 12);
  // A formula that starts right after a number keeps the digit's gap
  // before each sign, also after the "=".
  shell::draw_formula(bench.shell, "-6", 95, 145);
  // A minus advances 12 and a digit 10, so the pen ends at 117 and the next formula starts there.
  EXPECT_EQ(bench.shell.pen.pen_x, 95 + 12 + 10);
  shell::draw_formula(bench.shell, "+5=-1", bench.shell.pen.pen_x, 145);
  // The gap of 5 comes up three times: before "+" because of the 6 drawn by the previous call,
  // before "=" because of the 5, and before "-" because "=" does not clear the digit state. The
  // sum is 192.
  EXPECT_EQ(bench.shell.pen.pen_x, 117 + 5 + 12 + 10 + 5 + 16 + 5 + 12 + 10);
}

// ---- Answer keys -----------------------------------------------------------

struct KeyCase {
  const char* name;
  int lesson;
  const char* keys;          // typed by the student
  const char* typed;         // what the answer reader took
  std::size_t bells;         // refused keys
};

// Each case types a script into a bare answer field and compares both what was taken and how often
// the bell rang. Both are needed: a key could be dropped silently, or beep and still be taken.
TEST(AnswerKeys, RefusedKeysBeepAndAreNotTaken) {
  const KeyCase cases[] = {
      {"a seventh sign", 1, R"("-------" <Enter>)", "------", 1},
      {"/ outside lesson 4", 1, R"("/c" <Enter>)", "c", 1},
      {"a letter not in the problem", 1, R"("zc" <Enter>)", "c", 1},
      {"upper-case letters are taken as lower case", 1, R"("CDF" <Enter>)", "cdf", 0},
      {"= is never taken", 2, R"("=x" <Enter>)", "x", 1},
      {"+ in lesson 3", 3, R"("+9")", "9", 1},
      {"no letters in lesson 3", 3, R"("c9")", "9", 1},
      {"/ in lesson 4", 4, R"("x/x" <Enter>)", "x/x", 0},
      {"signs and / share no limit in lesson 4", 4, R"("//////-+-+-+-" <Enter>)", "//////-+-+-+", 1},
  };
  for (const KeyCase& c : cases) {
    LessonBench bench(c.lesson, 3);
    // Lesson 1 gets three letters and the others one, c in lesson 3 and x elsewhere. That is why z
    // is refused in lesson 1, while c in lesson 3 is refused although it is the letter of the
    // problem.
    bench.use_letters(c.lesson == 1 ? std::vector<std::pair<std::string, int>>{{"c", 2}, {"d", 3}, {"f", 4}}
                                    : std::vector<std::pair<std::string, int>>{{c.lesson == 3 ? "c" : "x", c.lesson == 3 ? 2 : 14}});
    bench.driven.student.typed_answers({c.keys});
    bench.driven.platform->enable_trap(platform::key_f10, false);
    // The field of 20 is longer than the longest script, which has 13 keys, so a refusal comes
    // from the key rules and not from a full field. The lesson 3 scripts end on the expected 9 and
    // carry no <Enter>.
    shell::read_glyph_step(bench.shell, "9", 100, 105, 20);
    // This has to hold before the first event is indexed below.
    ASSERT_EQ(bench.driven.events("judged").size(), 1u) << c.name;
    EXPECT_EQ(trace_field(bench.driven.events("judged")[0], "typed"), c.typed) << c.name;
    EXPECT_EQ(bench.bells(), c.bells) << c.name;
  }
}

TEST(AnswerKeys, DivisionSignIsDrawnWithItsDotsAfterAGap) {
  LessonBench bench(4, 3);
  bench.use_letters({{"x", glyph_of_x}});
  bench.driven.student.typed_answers({R"("19/x")"});
  // Row 7 with the number 19 gives 19/x, the one form in these tests that needs the division key.
  const WritingProblem p = make_writing_problem(7, 19, glyph_of_x, letters_of(bench));
  bench.run(writing_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"19/x right"}));
  // 19 from 130 ends at 150; the sign 5 further: bar from 155, dots at x 160.
  auto& fb = bench.fb();
  // The bar is checked at two opposite corners, in ink 1 on rows 111 and 112; the dots above and
  // below it are in ink 2.
  EXPECT_EQ(fb.pixel(155, 111), 1);
  EXPECT_EQ(fb.pixel(164, 112), 1);
  EXPECT_EQ(fb.pixel(160, 107), 2);
  EXPECT_EQ(fb.pixel(160, 116), 2);
}

// ---- Lesson 1 --------------------------------------------------------------

TEST(CombiningLesson, DemonstrationGroupsThenCombines) {
  LessonBench bench(1, 1);
  // The six coefficients are two each for c, d and f, and the last list gives the order in which
  // the terms are shown. Order 6, 3, 1, 5, 4, 2 puts 7f first, then -5d, 3c, -4f, d and 2c.
  const CombiningProblem p = make_combining_problem({3, 2, -5, 1, -4, 7}, 1, {6, 3, 1, 5, 4, 2}, letters_of(bench));
  bench.use_letters({{"c", 2}, {"d", 3}, {"f", 4}});
  bench.run(combining_lesson(p));
  // Grouping puts the terms back in coefficient order, and the sums 3+2, -5+1 and -4+7 give
  // 5c-4d+3f. All three formulas are centred on x 150: 16 characters start at 150 - 96 = 54, and 8
  // start at 102.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"7f-5d+3c-4f+d+2c", 54, 53},
                                                  {"3c+2c-5d+d-4f+7f", 54, 105},
                                                  {"5c-4d+3f", 102, 153}}));
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {6, 3, "Combine like terms:"},
                {12, 5, "Alphabetize the variables."},
                {18, 5, "The answer is:"},
            }),
            "");
  // The student is stopped once in the whole demonstration.
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 1u);
}

TEST(CombiningLesson, PracticeTakesOnlyTheExactFormOfTheAnswer) {
  // c - c... sums 1, -1, 2: the answer is c-d+2f.
  struct Case {
    const char* name;
    const char* keys;
    bool right;
  };
  // The answer is compared as text and not by value: 1c-d+2f and 2f+c-d are worth the same as
  // c-d+2f and are still wrong. Capitals pass because the reader turns them into lower case before
  // the comparison.
  const Case cases[] = {
      {"the bare letters", R"("c-d+2f")", true},
      {"typed in capitals", R"("C-D+2F")", true},
      {"1c for c", R"("1c-d+2f" <Enter>)", false},
      {"letters out of table order", R"("2f+c-d" <Enter>)", false},
      {"one more key than the answer", R"("c-d+2f")", true},
  };
  for (const Case& c : cases) {
    LessonBench bench(1, 3);
    // The coefficients are picked so that two sums are 1 and -1, where a written 1 would be wrong.
    const CombiningProblem p = make_combining_problem({2, -1, 3, -4, 1, 1}, 1, {1, 2, 3, 4, 5, 6}, letters_of(bench));
    // The scripts above are written for this one answer, so a different problem would make every
    // case below meaningless.
    ASSERT_EQ(p.answer_text, "c-d+2f");
    bench.use_letters({{"c", 2}, {"d", 3}, {"f", 4}});
    bench.driven.student.typed_answers({c.keys});
    bench.run(combining_lesson(p));
    const auto answer = bench.driven.events("answer").at(0);
    // The 7 keys of 1c-d+2f fit into this field of 8, so that case fails on its form and not on
    // its length.
    EXPECT_EQ(trace_field(answer, "max"), "8") << c.name << ": two keys more than the answer";
    EXPECT_EQ(bench.driven.events("praise").size(), c.right ? 1u : 0u) << c.name;
    const auto grid = bench.grid();
    // A wrong answer brings the message and the answer centred on 150, which is 150 - 36 = 114 for
    // 6 characters. After a right one nothing more is drawn.
    if (!c.right) {
      EXPECT_EQ(texts_not_shown(grid, {{17, 6, "The answer is:"}}), "") << c.name;
      EXPECT_EQ(bench.rules.formulas.back(), (F{"c-d+2f", 114, 140})) << c.name;
    } else {
      EXPECT_EQ(bench.rules.formulas.size(), 1u) << c.name << ": only the problem";
    }
    EXPECT_EQ(bench.shared.progress[unit_slot()][1][course::field_practice_correct], c.right ? 1 : 0) << c.name;
  }
}

TEST(CombiningLesson, HelpModeCorrectsAWrongAnswerInPlace) {
  LessonBench bench(1, 2);
  // The policy makes every answer of the student wrong, whatever the problem asks.
  bench.driven.student.answer_policy([](int) { return false; });
  const CombiningProblem p = make_combining_problem({3, 2, -5, 1, -4, 7}, 1, {1, 2, 3, 4, 5, 6}, letters_of(bench));
  bench.use_letters({{"c", 2}, {"d", 3}, {"f", 4}});
  // The help field takes two keys more than the 8 of the answer. The correction starts where the
  // field of 10 starts, not where 8 characters centred on 162 would, which is 114.
  bench.run(combining_lesson(p));
  // Field of 10 from 162 - 60 = 102 at y 137; the answer is drawn there.
  const auto answer = bench.driven.events("answer").at(0);
  EXPECT_EQ(trace_field(answer, "max"), "10");
  EXPECT_EQ(bench.rules.formulas.back(), (F{"5c-4d+3f", 102, 137}));
  EXPECT_TRUE(bench.driven.events("praise").empty());
}

// ---- Lesson 2 --------------------------------------------------------------

TEST(SimplifyingLesson, DemonstrationDistributesMultipliesAndCombines) {
  LessonBench bench(2, 1);
  // The arguments are the loose coefficient 5, the multiplier 3 and the inside 4 and -2. With
  // false the loose term comes last, 3(4-2x)+5x; with true it comes first.
  const SimplifyingProblem p = make_simplifying_problem(5, 3, 4, -2, glyph_of_x, false, letters_of(bench));
  bench.use_letters({{"x", glyph_of_x}});
  bench.run(simplifying_lesson(p));
  // The products are 12 and -6x, and -6x+5x leaves -x. The problem is centred on 165 and the three
  // steps on 160, each starting 6 pixels per character to the left: 10 characters start at 105, 14
  // at 76.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"3(4-2x)+5x", 105, 52},
                                                  {"3(4)+3(-2x)+5x", 76, 108},
                                                  {"12-6x+5x", 112, 126},
                                                  {"-x+12", 130, 144}}));
  const auto& screens = bench.driven.student.pause_screens();
  ASSERT_EQ(screens.size(), 1u);
  // The pause screen is kept from the moment of the wait, when the first instruction is still up.
  // Column 5 of the screen is index 4 of the row, and the text wraps after 32 columns.
  EXPECT_EQ(testing::grid_row(screens[0], 11).substr(4, 32), "Multiply each number inside the ");
  EXPECT_EQ(testing::grid_row(screens[0], 12).substr(4, 17), "parentheses by +3");
  const auto grid = bench.grid();
  // The second instruction stands in the same two rows at the end, so the first must have been
  // cleared.
  EXPECT_EQ(texts_not_shown(grid, {
                {11, 5, "Combine like terms, putting the "},
                {12, 5, "variable first."},
            }),
            "");
}

TEST(SimplifyingLesson, HelpModeAsksTheProductsThenTheAnswerWhichAloneEarnsThePraise) {
  struct Case {
    const char* name;
    bool products_right, answer_right;
    std::size_t praised;
  };
  const Case cases[] = {{"both right", true, true, 1}, {"products wrong", false, true, 1}, {"answer wrong", true, false, 0}};
  for (const Case& c : cases) {
    LessonBench bench(2, 2);
    // 6x+3(4-2x) multiplies out to 6x+12-6x, where the letter cancels and the answer is the bare
    // number 12.
    const SimplifyingProblem p = make_simplifying_problem(6, 3, 4, -2, glyph_of_x, true, letters_of(bench));
    bench.use_letters({{"x", glyph_of_x}});
    // A wrong answer shorter than its field has to be ended with <Enter>; the scripts of right
    // answers go without it.
    bench.driven.student.typed_answers({c.products_right ? R"("6x+12-6x")" : R"("1" <Enter>)",
                                        c.answer_right ? R"("12")" : R"("1" <Enter>)"});
    bench.run(simplifying_lesson(p));
    std::vector<std::string> asked;
    for (const auto& line : bench.driven.events("answer"))
      asked.push_back(trace_field(line, "expected") + " max " + trace_field(line, "max"));
    // Both steps are asked for in every case, also after wrong products. Each field has one key
    // more than its text, 8 + 1 and 2 + 1.
    EXPECT_EQ(asked, (std::vector<std::string>{"6x+12-6x max 9", "12 max 3"})) << c.name;
    EXPECT_EQ(bench.driven.events("praise").size(), c.praised) << c.name;
  }
}

TEST(SimplifyingLesson, WrongPracticeAnswerIsShownUnderTheCorrectAnswerMessage) {
  LessonBench bench(2, 3);
  bench.driven.student.answer_policy([](int) { return false; });
  // 7x+12-6x leaves a single x, so the expected text is x+12 with no 1 in front.
  const SimplifyingProblem p = make_simplifying_problem(7, 3, 4, -2, glyph_of_x, true, letters_of(bench));
  bench.use_letters({{"x", glyph_of_x}});
  bench.run(simplifying_lesson(p));
  EXPECT_EQ(trace_field(bench.driven.events("answer").at(0), "expected"), "x+12");
  EXPECT_EQ(texts_not_shown(bench.grid(), {{18, 5, "The correct answer is:"}}), "");
  // The worked answer is centred on 150, not on the 160 of the steps: 4 characters start at 150 -
  // 24 = 126.
  EXPECT_EQ(bench.rules.formulas.back(), (F{"x+12", 126, 151}));
}

// ---- Lesson 3 --------------------------------------------------------------

TEST(EvaluatingLesson, DemonstrationSubstitutesMultipliesAndAdds) {
  LessonBench bench(3, 1);
  // Coefficient 1, value -2 and constant 5 give -2+5 = 3. Unlike lesson 1, this lesson writes the
  // coefficient 1 out, as 1c+5 and 1(-2)+5.
  const EvaluatingProblem p = make_evaluating_problem(1, -2, 5, glyph_of_c, letters_of(bench));
  bench.use_letters({{"c", glyph_of_c}});
  bench.run(evaluating_lesson(p));
  // "1(-2)+5" centred on 140 starts at 98; the product starts there too and
  // the rest follows it, 5 further after the digit.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"1c+5", 115, 45},
                                                  {"c=-2", 224, 45},
                                                  {"1(-2)+5", 98, 105},
                                                  {"-2", 98, 145},
                                                  {"+5=3", 125, 145}}));
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {7, 5, "Evaluate"},
                {7, 24, "when"},
                {12, 5, "Substitute -2 for c."},
                {17, 5, "Multiply (1 x -2) and add +5."},
            }),
            "");
}

TEST(EvaluatingLesson, ALeadingMinusStandsTenPixelsFurtherLeft) {
  LessonBench bench(3, 1);
  const EvaluatingProblem p = make_evaluating_problem(-3, 2, -5, glyph_of_c, letters_of(bench));
  bench.use_letters({{"c", glyph_of_c}});
  bench.run(evaluating_lesson(p));
  // The usual start is 115. The minus is 12 wide, so from 105 the digit lands at 117, close to
  // where it stands in an unsigned problem.
  EXPECT_EQ(bench.rules.formulas.at(0), (F{"-3c-5", 105, 45}));
}

TEST(EvaluatingLesson, HelpModeF10DuringTheSubstitutionKeepsCoefficientAndParenthesis) {
  LessonBench bench(3, 2);
  // 3(-2)+5 has the product -6 and the value -1, the two texts typed after the substitution.
  const EvaluatingProblem p = make_evaluating_problem(3, -2, 5, glyph_of_c, letters_of(bench));
  bench.use_letters({{"c", glyph_of_c}});
  // Substitution: 7, F10, then a wrong 5; product and value right.
  bench.driven.student.typed_answers({R"("7" <F10> "5" <Enter>)", R"("-6")", R"("-1")"});
  bench.run(evaluating_lesson(p));
  // The 7 typed before F10 is missing here: the key throws away what was typed, and only the 5
  // that follows is judged.
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"5 wrong", "-6 right", "-1 right"}));
  // "3(" from 95; the answer from 113. F10 draws "3(" again; the correction
  // draws the parenthesis again with the value, from 105.
  const std::vector<F> expected{{"3c+5", 115, 45}, {"c=-2", 224, 45}, {"3(", 95, 105}, {"3(", 95, 105},
                                {"(-2", 105, 105}, {")+5", 135, 105}, {"+5=", 117, 145}};
  // The positions follow from the advances: 3 and "(" take 10 + 8 from 95 to 113, and "(-2" takes
  // 8 + 12 + 10 from 105 to 135, where ")+5" goes on.
  EXPECT_EQ(bench.rules.formulas, expected);
  // The open parenthesis's arc is on the screen after both.
  bool arc_drawn = false;
  // One pixel of the arc in either column is enough, so the check does not depend on the exact
  // shape of the glyph.
  for (int y = 105; y <= 115; ++y) arc_drawn = arc_drawn || bench.fb().pixel(109, y) == 1 || bench.fb().pixel(110, y) == 1;
  EXPECT_TRUE(arc_drawn);
  // The wrong substitution does not cost the praise.
  EXPECT_EQ(bench.driven.events("praise").size(), 1u);
  const auto answers = bench.driven.events("answer");
  ASSERT_EQ(answers.size(), 3u);
  // The substitution field is one key longer than the two characters of -2; the product and value
  // fields are two keys longer than theirs.
  EXPECT_EQ(trace_field(answers[0], "max"), "3");
  EXPECT_EQ(trace_field(answers[1], "max"), "4");
  EXPECT_EQ(trace_field(answers[2], "max"), "4");
}

TEST(EvaluatingLesson, PracticeTakesAPositiveValueAsItsDigits) {
  LessonBench bench(3, 3);
  const EvaluatingProblem p = make_evaluating_problem(1, 4, 5, glyph_of_c, letters_of(bench));
  bench.use_letters({{"c", glyph_of_c}});
  // With neither a script nor a policy the student gives the right answer, here 1 x 4 + 5 = 9,
  // typed without a plus sign.
  bench.run(evaluating_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"9 right"}));
  EXPECT_EQ(bench.rules.formulas.back(), (F{"1c+5=", 100, 105}));
  EXPECT_EQ(bench.driven.events("praise").size(), 1u);
}

TEST(EvaluatingLesson, WrongPracticeValueIsWorkedOut) {
  LessonBench bench(3, 3);
  bench.driven.student.answer_policy([](int) { return false; });
  const EvaluatingProblem p = make_evaluating_problem(3, -2, 5, glyph_of_c, letters_of(bench));
  bench.use_letters({{"c", glyph_of_c}});
  bench.run(evaluating_lesson(p));
  // The whole equation is drawn with its value, 3 x -2 + 5 = -1. Its 7 characters centred on 140
  // start at 98.
  EXPECT_EQ(bench.rules.formulas.back(), (F{"3c+5=-1", 98, 146}));
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {17, 5, "The answer is:"},
                {12, 5, "Enter the final answer."},
            }),
            "");
}

// ---- Lesson 4 --------------------------------------------------------------

TEST(WritingLesson, DemonstrationUnderlinesThePhrasePieceByPiece) {
  LessonBench bench(4, 1);
  const WritingProblem p = make_writing_problem(2, 12, glyph_of_x, letters_of(bench));  // 12 less than x
  bench.use_letters({{"x", glyph_of_x}});
  bench.run(writing_lesson(p));
  // The pieces come in the order of the phrase, not of the expression: "12 less than" gives -12 at
  // 130, then the letter goes in front of it at 114, since a letter is 16 wide. Together they read
  // x-12.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"-12", 130, 136}, {"x", 114, 136}}));
  const auto& screens = bench.driven.student.pause_screens();
  ASSERT_EQ(screens.size(), 1u);
  // Step 1 is on the screen kept at the pause and step 2 on the final one, so both labels are
  // checked although they share a place.
  EXPECT_EQ(texts_not_shown(screens[0], {{15, 10, "Step 1:"}}), "");
  const auto grid = bench.grid();
  EXPECT_EQ(texts_not_shown(grid, {
                {7, 13, "12 less than x"},
                {15, 10, "Step 2:"},
            }),
            "");
  // The phrase starts in column 13, at x 96 with cells 8 wide. The 12 characters of "12 less than"
  // reach to 192, and after the space the x has its cell from 200.
  auto& fb = bench.fb();
  // The first underline (96..192) is erased, the letter's (197..206) shown.
  EXPECT_EQ(fb.pixel(100, 57), 0);
  EXPECT_EQ(fb.pixel(200, 57), 2);
  EXPECT_EQ(fb.pixel(206, 58), 2);
  EXPECT_EQ(fb.pixel(208, 58), 0);
  // The bar under the step label.
  EXPECT_EQ(fb.pixel(70, 122), 1);
  EXPECT_EQ(fb.pixel(130, 123), 1);
}

TEST(WritingLesson, HelpModeReadsEachPieceAndAWrongLetterKeepsWhatWasWritten) {
  LessonBench bench(4, 2);
  const WritingProblem p = make_writing_problem(2, 12, glyph_of_x, letters_of(bench));
  bench.use_letters({{"x", glyph_of_x}});
  // The letter's field holds one key, so the wrong 1 fills it and needs no <Enter>.
  bench.driven.student.typed_answers({R"("-12")", R"("1")"});
  bench.run(writing_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"-12 right", "1 wrong"}));
  EXPECT_TRUE(bench.driven.events("praise").empty());
  // The typed minus (5 right of 130) is still whole after the letter's field
  // in front of it was erased and the letter drawn.
  auto& fb = bench.fb();
  // Two opposite corners of the minus are checked. The letter's 16 pixels end at 130, just before
  // it, so a field erased too far to the right would damage it.
  EXPECT_EQ(fb.pixel(135, 141), 1);
  EXPECT_EQ(fb.pixel(144, 142), 1);
  EXPECT_EQ(bench.rules.formulas.back(), (F{"x", 114, 136}));
  const auto answers = bench.driven.events("answer");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(trace_field(answers[1], "max"), "1");
}

TEST(WritingLesson, HelpModeLastPieceRightEarnsThePraise) {
  LessonBench bench(4, 2);
  const WritingProblem p = make_writing_problem(8, 7, glyph_of_x, letters_of(bench));  // x decreased by 7
  bench.use_letters({{"x", glyph_of_x}});
  // The phrase is asked for in three pieces: the letter, the sign and the number. The first is
  // answered wrong to show that it does not cost the praise, which hangs on the last piece.
  bench.driven.student.typed_answers({R"("1")", R"("-")", R"("7")"});
  bench.run(writing_lesson(p));
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"1 wrong", "- right", "7 right"}));
  EXPECT_EQ(bench.driven.events("praise").size(), 1u);
  EXPECT_EQ(texts_not_shown(bench.grid(), {{15, 10, "Step 3:"}}), "");
}

TEST(WritingLesson, PracticeJudgesTheRowsForms) {
  struct Case {
    const char* name;
    int row;
    const char* keys;
    bool right;
  };
  // Where the phrase is a sum, both orders are right; where it is a difference, only x-7 is. A
  // product is written with the number first and without a sign, so 7x is right and x7 is wrong.
  const Case cases[] = {
      {"x increased by k: k+x", 9, R"("7+x")", true},
      {"x increased by k: x+k", 9, R"("x+7")", true},
      {"row 10 the same", 10, R"("x+7")", true},
      {"the sum of k and x: x+k", 1, R"("x+7")", true},
      {"k less than x is x-k", 2, R"("x-7")", true},
      {"k less than x is not k-x", 2, R"("7-x")", false},
      {"k subtracted from x is x-k", 3, R"("x-7")", true},
      {"operator 3: no sign", 6, R"("7x")", true},
      {"operator 3: x7 is wrong", 6, R"("x7")", false},
  };
  for (const Case& c : cases) {
    LessonBench bench(4, 3);
    const WritingProblem p = make_writing_problem(c.row, 7, glyph_of_x, letters_of(bench));
    bench.use_letters({{"x", glyph_of_x}});
    bench.driven.student.typed_answers({c.keys});
    bench.run(writing_lesson(p));
    const auto answer = bench.driven.events("answer").at(0);
    // With no spare key, the wrong scripts 7-x and x7 fill their fields and end without <Enter>.
    EXPECT_EQ(trace_field(answer, "max"), std::to_string(p.expected.size())) << c.name << ": the field is exactly long";
    EXPECT_EQ(bench.driven.events("praise").size(), c.right ? 1u : 0u) << c.name;
    const auto grid = bench.grid();
    EXPECT_EQ(texts_not_shown(grid, {{12, 5, "Write the expression."}}), "") << c.name;
    if (!c.right) {
      // The correction shows the expected form alone, at 130, even for phrases that accept a
      // second order.
      EXPECT_EQ(bench.rules.formulas.back(), (F{p.expected, 130, 146})) << c.name;
      EXPECT_EQ(texts_not_shown(grid, {{17, 5, "The correct answer is:"}}), "") << c.name;
    }
  }
}

}  // namespace
}  // namespace variables
