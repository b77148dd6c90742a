// The four lessons on worked examples, one problem at a time on the real
// shell: what each mode draws where, how answers are judged and corrected,
// and (over thousands of random problems) that every glyph stays inside
// its panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/raster/draw.h"
#include "platform/raster/text.h"
#include "shell/glyph_text.h"
#include "shell/lesson_flow.h"
#include "testing/screen_cells.h"
#include "testing/unit_test_names.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/tests/lesson_bench.h"

namespace factoring_monomials {
namespace {

using namespace course::unit_tests;

using testing::LessonBench;
using testing::RecordingRules;
using F = RecordingRules::Formula;

// c3d2f5 times c2d4f6 (letters c d f); kind draw 2 multiplies, 1 divides.
MonomialProblem worked_monomials(const LessonBench& bench, int kind_draw, int power = 2, int C1 = 3,
                                 int C2 = 4) {
  // The exponents come in pairs, one pair per letter: 3 and 2 for c, 2 and 4 for d, 5 and 6 for f.
  // Adding within the pairs gives the product c5d6f11. The default coefficients 3 and 4 give 12 in
  // lesson 3.
  return make_monomial_problem(1, {3, 2, 2, 4, 5, 6}, kind_draw, power, C1, C2, bench.letters());
}

// ---- Lesson 1 ----------------------------------------------------------

TEST(MultiplyDivideLesson, DemonstrationOfAProductWorksEachLetter) {
  LessonBench bench(1, 1);
  const MonomialProblem p = worked_monomials(bench, 2);
  bench.use(p);
  shell::run_lesson_screens(bench.program, multiply_divide_lesson(p));
  // The list is compared in drawing order: the problem, the three worked rows 18 pixels apart,
  // then the answer back in the upper panel.
  EXPECT_EQ(bench.rules.formulas(), (std::vector<F>{
                                        {"c3d2f5*c2d4f6", 130, 42},
                                        {"c3*c2=c5", 100, 95},
                                        {"d2*d4=d6", 100, 113},
                                        {"f5*f6=f11", 100, 131},
                                        {"c5d6f11", 160, 60},
                                    }));
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 2u) << "after rows 1 and 2";
  const auto grid = platform::decode_text_grid(bench.fb());
  EXPECT_EQ(cells(grid, 7, 6, 9), "Multiply:");
  EXPECT_EQ(cells(grid, 13, 3, 9), "Multiply:");
  EXPECT_EQ(cells(grid, 9, 6, 14), "The answer is:");
  // The rule wrapped from row 20, column 7, in lines of 32.
  EXPECT_EQ(cells(grid, 20, 7, 27), "To multiply powers with the");
  EXPECT_EQ(cells(grid, 21, 7, 29), "same base, add the exponents.");
}

TEST(MultiplyDivideLesson, DivisionIsAFractionAnsweredBesideIt) {
  LessonBench bench(1, 1);
  const MonomialProblem p = worked_monomials(bench, 1);
  bench.use(p);
  shell::run_lesson_screens(bench.program, multiply_divide_lesson(p));
  // The numerator is three letters of 12 and four raised digits of 4, 52 pixels, so it ends at 110
  // + 52 = 162. The bar and the answer at 170 are placed clear of that end.
  EXPECT_EQ(bench.rules.formulas(), (std::vector<F>{
                                        {"c5d6f11", 110, 42},
                                        {"c2d4f6", 110, 62},
                                        {"c5/c2=c3", 100, 95},
                                        {"d6/d4=d2", 100, 113},
                                        {"f11/f6=f5", 100, 131},
                                        {"=c3d2f5", 170, 50},
                                    }));
  // The bar runs from 105 to 5 past the longer row (c5d6f11 ends at 162).
  auto& fb = bench.fb();
  // The bar is probed at its first and last column and one pixel beyond each, so a bar that is too
  // long fails as well as one that is too short.
  EXPECT_EQ(fb.pixel(105, 56), 2);
  EXPECT_EQ(fb.pixel(167, 57), 2);
  EXPECT_EQ(fb.pixel(104, 56), 0);
  EXPECT_EQ(fb.pixel(168, 57), 0);
  const auto grid = platform::decode_text_grid(fb);
  EXPECT_EQ(cells(grid, 8, 6, 7), "Divide:");
  EXPECT_EQ(cells(grid, 13, 3, 7), "Divide:");
}

TEST(MultiplyDivideLesson, HelpModeAsksTheRightSideOfEachRowWithoutPraise) {
  LessonBench bench(1, 2);
  const MonomialProblem p = worked_monomials(bench, 2);
  bench.use(p);
  bench.driven.student.typed_answers({"\"c5\"", "\"d6\"", R"("f" "1" "2" <Enter>)"});
  shell::run_lesson_screens(bench.program, multiply_divide_lesson(p));
  // The second right side typed right, the third wrong and corrected.
  EXPECT_EQ(bench.judged(), (std::vector<std::string>{"c5 right", "d6 right", "f12 wrong"}));
  // The field takes one key more than the right text has: 3 for "c5" and 4 for "f11". The spare
  // key lets a student type an answer that is too long, so the limit does not give the length
  // away.
  EXPECT_EQ(bench.asked(), (std::vector<std::string>{"c5 max 3", "d6 max 3", "f11 max 4"}));
  // Fields start right after each "=" (100 + 12 + 4 + 10 + 12 + 4 + 21).
  EXPECT_EQ(bench.rules.asked.at(0).left_x, 163);
  EXPECT_EQ(bench.rules.asked.at(0).pen_y, 95);
  EXPECT_THAT(bench.rules.formulas(), ::testing::Contains(F{"f11", 163, 131})) << "the correction";
  EXPECT_THAT(bench.rules.formulas(), ::testing::Contains(F{"c5d6f11", 160, 60}));
  EXPECT_TRUE(bench.driven.events("praise").empty());
  EXPECT_TRUE(bench.driven.student.pause_screens().empty()) << "no pauses between rows";
}

// Right and wrong practice answers are told apart by the exact text: the right powers in another
// order are wrong. A refused key leaves no trace in the answer, so the last row is still right.
TEST(MultiplyDivideLesson, PracticeJudgesTheExactTextAndWorksAWrongAnswer) {
  struct Case {
    const char* name;
    int kind_draw;
    std::string keys;
    bool right;
  };
  const Case cases[] = {
      {"product, two-digit exponent typed", 2, R"("c" "5" "d" "6" "f" "1" "1")", true},
      {"product, letters out of order", 2, R"("d" "6" "c" "5" "f" "1" "1" <Enter>)", false},
      {"product, a term left out", 2, R"("c" "5" "d" "6" <Enter>)", false},
      {"quotient", 1, R"("c" "3" "d" "2" "f" "5")", true},
      {"quotient, a first digit is refused", 1, R"("3" "c" "3" "d" "2" "f" "5")", true},
  };
  for (const Case& c : cases) {
    LessonBench bench(1, 3);
    const MonomialProblem p = worked_monomials(bench, c.kind_draw);
    bench.use(p);
    bench.driven.student.typed_answers({c.keys});
    shell::run_lesson_screens(bench.program, multiply_divide_lesson(p));
    // The count is asserted first because the next line indexes the list; an empty list would
    // otherwise be read past its end.
    ASSERT_EQ(bench.driven.events("judged").size(), 1u) << c.name;
    EXPECT_EQ(trace_field(bench.driven.events("judged")[0], "right"), c.right ? "true" : "false") << c.name;
    const auto grid = platform::decode_text_grid(bench.fb());
    const auto formulas = bench.rules.formulas();
    if (c.right) {
      ASSERT_EQ(bench.driven.events("praise").size(), 1u) << c.name;
      const std::string praise = trace_field(bench.driven.events("praise")[0], "text");
      EXPECT_THAT(grid_row(grid, 17), HasSubstr(praise)) << c.name;
      // A right quotient leaves three formulas, the two rows of the fraction and the "=" in front
      // of the field, while a product leaves one. More would mean that worked rows were drawn.
      EXPECT_EQ(formulas.size(), c.kind_draw == 1 ? 3u : 1u) << c.name << ": no worked rows";
    } else {
      // The wrong rows of the table are both products, which is why this branch can expect the
      // multiplication rule and "f5*f6=f11". A wrong quotient added to the table would need its
      // own expectations.
      EXPECT_TRUE(bench.driven.events("praise").empty()) << c.name;
      EXPECT_EQ(cells(grid, 20, 3, 27), "To multiply powers with the") << c.name;
      EXPECT_THAT(formulas, ::testing::Contains(F{"f5*f6=f11", 100, 131})) << c.name;
      EXPECT_THAT(screen_text(bench.fb()), Not(HasSubstr("Enter the final answer."))) << c.name << ": panel cleared";
    }
  }
}

TEST(MultiplyDivideLesson, PracticeQuotientIsTypedRightAfterTheEqualsSign) {
  LessonBench bench(1, 3);
  const MonomialProblem p = worked_monomials(bench, 1);
  bench.use(p);
  shell::run_lesson_screens(bench.program, multiply_divide_lesson(p));
  ASSERT_EQ(bench.rules.asked.size(), 1u);
  EXPECT_EQ(bench.rules.asked[0].expected, "c3d2f5");
  // The "=" is drawn at 170 and moves the pen 21, so the field starts at 191, where the
  // demonstration would have put the answer's first letter.
  EXPECT_EQ(bench.rules.asked[0].left_x, 191);
  EXPECT_EQ(bench.rules.asked[0].pen_y, 50);
}

// ---- Lesson 2 ----------------------------------------------------------

TEST(PowersLesson, DemonstrationRaisesEachLetterToThePower) {
  LessonBench bench(2, 1);
  // Power 10 turns the exponents 3, 2 and 5 into 30, 20 and 50, so both the power and the results
  // have two digits.
  const MonomialProblem p = worked_monomials(bench, 2, 10);
  bench.use(p);
  shell::run_lesson_screens(bench.program, powers_lesson(p));
  EXPECT_EQ(bench.rules.formulas(), (std::vector<F>{
                                        {"(c3d2f5)10", 120, 46},
                                        {"(c3)10=c30", 100, 95},
                                        {"(d2)10=d20", 100, 113},
                                        {"(f5)10=f50", 100, 131},
                                        {"c30d20f50", 160, 68},
                                    }));
  const auto grid = platform::decode_text_grid(bench.fb());
  EXPECT_EQ(cells(grid, 7, 6, 9), "Simplify:");
  EXPECT_EQ(cells(grid, 13, 4, 9), "Simplify:");
  EXPECT_EQ(cells(grid, 10, 6, 14), "The answer is:");
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 2u);
}

TEST(PowersLesson, PracticeTakesTwoDigitExponentsAndWorksAWrongAnswer) {
  for (const bool right : {true, false}) {
    LessonBench bench(2, 3);
    const MonomialProblem p = worked_monomials(bench, 2, 10);
    bench.use(p);
    // The powers are right but f comes before d, which makes the answer wrong by order alone. In
    // the other pass nothing is scripted and the student types the expected answer.
    if (!right) bench.driven.student.typed_answers({R"("c" "3" "0" "f" "5" "0" "d" "2" "0" <Enter>)"});
    shell::run_lesson_screens(bench.program, powers_lesson(p));
    EXPECT_EQ(bench.judged(), (std::vector<std::string>{right ? "c30d20f50 right" : "c30f50d20 wrong"}));
    EXPECT_EQ(bench.rules.asked.at(0).left_x, 160);
    EXPECT_EQ(bench.rules.asked.at(0).pen_y, 68);
    const auto grid = platform::decode_text_grid(bench.fb());
    if (right) {
      EXPECT_THAT(grid_row(grid, 17), HasSubstr(trace_field(bench.driven.events("praise").at(0), "text")));
    } else {
      // The rule from row 20, column 7, in lines of 34; the worked rows.
      EXPECT_EQ(cells(grid, 20, 7, 25), "Multiply the exponents to");
      EXPECT_THAT(bench.rules.formulas(), ::testing::Contains(F{"(d2)10=d20", 100, 113}));
    }
  }
}

// ---- Lesson 3 ----------------------------------------------------------

TEST(MissingFactorLesson, DemonstrationFillsTheGapPieceByPiece) {
  LessonBench bench(3, 1);
  const MonomialProblem p = worked_monomials(bench, 2, 2, 3, 4);
  bench.use(p);
  shell::run_lesson_screens(bench.program, missing_factor_lesson(p));
  // (4c2d4f6)( ends at g = 116; the product line goes on at 2g - 55.
  EXPECT_EQ(bench.rules.formulas(), (std::vector<F>{
                                        {"(4c2d4f6)(", 30, 65},
                                        {")=12c5d6f11", 177, 65},
                                        {"12/4=3", 120, 120},
                                        {"3", 116, 65},
                                        {"c5/c2=c3", 110, 98},
                                        {"c3", 126, 65},
                                        {"d6/d4=d2", 110, 116},
                                        {"d2", 142, 65},
                                        {"f11/f6=f5", 110, 134},
                                        {"f5", 158, 65},
                                    }));
  // Four pieces fill the gap with a pause between one and the next, so there are three.
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 3u);
  const auto& first = bench.driven.student.pause_screens().at(0);
  EXPECT_EQ(cells(first, 13, 6, 28), "Divide the coefficients by 4");
  // The cursor follows the gap: after d2 it stands at 158 (rows 75, 76);
  // after the last piece there is none.
  const auto& fb = bench.fb();
  // After f5 the pen stands at 158 + 16 = 174, where another cursor would show if one were drawn.
  EXPECT_EQ(fb.pixel(174, 75), 0);
  EXPECT_EQ(fb.pixel(116, 75), 0) << "the first cursor was erased";
}

TEST(MissingFactorLesson, HelpModeCorrectsTheCoefficientWithAParenthesisWhenTheCoefficientsAreEqual) {
  // The shell's correction rule puts "(" in front of a corrected answer
  // that is the text of the second coefficient; the gap keeps its width.
  struct Case {
    // C1 and C2 also fix the quotient row: 3 and 3 give "9/3=", 3 and 4 give "12/4=".
    const char* name;
    int C1, C2;
    const char* coefficient_keys;
    const char* correction;  // what the correction shows
    // Where the correction is drawn; 0 marks a row in which none is expected.
    int correction_x;
  };
  // The field starts after "T3/T2=": at 173 for 9/3, at 183 for 12/4.
  const Case cases[] = {
      {"equal coefficients, wrong: '(' 8 pixels further left", 3, 3, R"("5" <Enter>)", "(3", 173 - 8},
      {"different coefficients, wrong: plain", 3, 4, R"("5" <Enter>)", "3", 183},
      {"equal coefficients, right: no correction", 3, 3, R"("3")", "3", 0},
  };
  for (const Case& c : cases) {
    LessonBench bench(3, 2);
    const MonomialProblem p = worked_monomials(bench, 2, 2, c.C1, c.C2);
    bench.use(p);
    // One answer is scripted, the coefficient; the student types the powers after it correctly.
    bench.driven.student.typed_answers({c.coefficient_keys});
    shell::run_lesson_screens(bench.program, missing_factor_lesson(p));
    const auto formulas = bench.rules.formulas();
    const int left_x = bench.rules.asked.at(0).left_x;
    if (c.correction_x != 0) {
      // The correction starts 8 pixels left of the field for each character before its last: "(3"
      // at 173 - 8 = 165, a plain "3" at the field itself. This ties the field the rules recorded
      // to the column in the table.
      EXPECT_EQ(left_x - 8 * (std::string(c.correction).size() - 1), static_cast<std::size_t>(c.correction_x))
          << c.name;
      EXPECT_THAT(formulas, ::testing::Contains(F{c.correction, c.correction_x, 120})) << c.name;
    }
    // The gap (from g = 116 for the known factor 4c2d4f6 or 3c2d4f6) takes
    // the coefficient alone, and the last power still ends before the ")"
    // at 2g - 55 = 177.
    EXPECT_THAT(formulas, ::testing::Contains(F{"3", 116, 65})) << c.name;
    EXPECT_EQ(formulas.back(), (F{"f5", 158, 65})) << c.name;
    // The powers follow in the gap, each typed with no spare key.
    EXPECT_THAT(bench.asked(), ::testing::ElementsAre(::testing::_, "c3 max 2", "d2 max 2", "f5 max 2")) << c.name;
    EXPECT_TRUE(bench.driven.events("praise").empty()) << c.name;
  }
}

// The answer is typed as one text, with the coefficient in front and the letters in table order.
// The last row depends on the key rule that one digit after a letter is its exponent and a further
// digit is full size.
TEST(MissingFactorLesson, PracticeCoefficientFirstThenOneExponentDigitPerLetter) {
  struct Case {
    const char* name;
    std::string keys;
    bool right;
  };
  const Case cases[] = {
      {"right", R"("3" "c" "3" "d" "2" "f" "5")", true},
      {"without the coefficient", R"("c" "3" "d" "2" "f" "5" <Enter>)", false},
      {"out of order", R"("3" "d" "2" "c" "3" "f" "5" <Enter>)", false},
      {"a second exponent digit is a coefficient digit", R"("3" "c" "3" "3" <Enter>)", false},
  };
  for (const Case& c : cases) {
    LessonBench bench(3, 3);
    const MonomialProblem p = worked_monomials(bench, 2, 2, 3, 4);
    bench.use(p);
    bench.driven.student.typed_answers({c.keys});
    shell::run_lesson_screens(bench.program, missing_factor_lesson(p));
    EXPECT_EQ(trace_field(bench.driven.events("judged").at(0), "right"), c.right ? "true" : "false") << c.name;
    EXPECT_EQ(bench.rules.asked.at(0).left_x, 120);
    EXPECT_EQ(bench.rules.asked.at(0).pen_y, 125);
    const auto grid = platform::decode_text_grid(bench.fb());
    EXPECT_EQ(cells(grid, 13, 3, 24), "Find the missing factor.") << c.name;
    EXPECT_EQ(cells(grid, 15, 3, 28), "(Alphabetize the variables.)") << c.name;
    const auto formulas = bench.rules.formulas();
    // Filling the gap comes last after right and wrong answers alike. In a wrong case the worked
    // answer at 140, 150 is therefore found earlier in the list and not at its end.
    EXPECT_EQ(formulas.back(), (F{"3c3d2f5", 116, 65})) << c.name << ": the answer goes into the gap";
    if (c.right) {
      EXPECT_THAT(grid_row(grid, 20), HasSubstr(trace_field(bench.driven.events("praise").at(0), "text")));
    } else {
      EXPECT_EQ(cells(grid, 20, 3, 14), "The answer is:") << c.name;
      EXPECT_THAT(formulas, ::testing::Contains(F{"3c3d2f5", 140, 150})) << c.name;
    }
  }
}

TEST(MissingFactorLesson, TheThirdDigitTypedIsDrawnFullSize) {
  // In "3c33" the second 3 after the letter is no exponent: the pen moves
  // 10 for it, not 4.
  LessonBench bench(3, 3);
  const MonomialProblem p = worked_monomials(bench, 2, 2, 3, 4);
  bench.use(p);
  bench.driven.student.typed_answers({R"("3" "c" "3" "3" <Enter>)"});
  shell::run_lesson_screens(bench.program, missing_factor_lesson(p));
  // The typed characters move the pen 10, 12, 4 and 10, from 120 to 156, and the right edge is
  // kept 16 beyond that, at 172. A small second 3 would make it 166.
  EXPECT_EQ(bench.shell.answer.answer_right_x, 120 + 10 + 12 + 4 + 10 + 16);
}

// ---- Lesson 4 ----------------------------------------------------------

TEST(GcfLesson, DemonstrationPlacesGlyphsAfterTheText) {
  LessonBench bench(4, 1);
  // 16 is the common coefficient, 3 and -2 the inner ones, and 1 the lowest exponent. The terms
  // are 16 to c3, 16 * 3 = 48 to c2 and 16 * -2 = -32 to c, so the GCF is 16c.
  const GcfProblem p = make_gcf_problem(1, 16, 3, -2, 1, bench.letters());
  bench.use(p);
  shell::run_lesson_screens(bench.program, gcf_lesson(p));
  // The two factored rows split the work: the first takes out the coefficient 16, the second the
  // power c from what is left. The last formula is the GCF itself, back in the upper panel.
  EXPECT_EQ(bench.rules.formulas(), (std::vector<F>{
                                        {"16c3.+48c2.-32c", 100, 58},
                                        {"16(c3.+3c2.-2c)", 80, 115},
                                        {"c", 224, 133},
                                        {"c(c2.+3c.-2.)", 80, 150},
                                        {"16c", 64, 61},
                                    }));
  for (const auto& d : bench.rules.drawn) EXPECT_EQ(d.ink, 1) << d.formula.text << ": parentheses in colour 1";
  EXPECT_EQ(cells(bench.driven.student.pause_screens().at(0), 6, 4, 32), "Find the Greatest Common Factor:");
  const auto grid = platform::decode_text_grid(bench.fb());
  EXPECT_EQ(cells(grid, 13, 3, 33), "Find the GCF of the coefficients.");
  EXPECT_EQ(cells(grid, 18, 3, 25), "Find the highest power of");
  EXPECT_EQ(cells(grid, 18, 31, 1), ".") << "(224 + 12 + 16) div 8";
  // The upper panel redrawn empty: the sentence breaks after "Factor".
  EXPECT_EQ(cells(grid, 7, 6, 26), "The Greatest Common Factor");
  EXPECT_EQ(cells(grid, 9, 6, 2), "is");
  EXPECT_EQ(cells(grid, 9, 13, 1), ".") << "(64 + 32 + 10) div 8";
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 2u);
}

TEST(GcfLesson, HelpModeAsksCoefficientPowerAndGcfWithoutPraise) {
  LessonBench bench(4, 2);
  // The terms are 12c6, -12c5 and 60c4. An inner coefficient of -1 is written as a bare minus,
  // which "-c5" below checks.
  const GcfProblem p = make_gcf_problem(1, 12, -1, 5, 4, bench.letters());
  bench.use(p);
  shell::run_lesson_screens(bench.program, gcf_lesson(p));
  std::vector<std::string> asked;
  for (const auto& a : bench.rules.asked)
    asked.push_back(a.expected + " at " + std::to_string(a.left_x) + "," + std::to_string(a.pen_y));
  EXPECT_EQ(asked, (std::vector<std::string>{"12 at 80,115", "c4 at 80,150", "12c4 at 64,61"}));
  // The rest of a row follows the typed part: "12" is 20 wide, so the parenthesis starts at 100,
  // and "c4" is 16 wide, so the next one starts at 96.
  EXPECT_THAT(bench.rules.formulas(), ::testing::Contains(F{"(c6.-c5.+5c4)", 100, 115}));
  EXPECT_THAT(bench.rules.formulas(), ::testing::Contains(F{"(c2.-c.+5.)", 96, 150}));
  EXPECT_TRUE(bench.driven.events("praise").empty());
}

TEST(GcfLesson, PracticeRightIsPraisedWrongShowsTheAnswer) {
  for (const bool right : {true, false}) {
    LessonBench bench(4, 3);
    const GcfProblem p = make_gcf_problem(1, 16, 3, -2, 1, bench.letters());
    bench.use(p);
    // The coefficient alone is judged wrong, because the GCF must include its power of c.
    if (!right) bench.driven.student.typed_answers({R"("1" "6" <Enter>)"});
    shell::run_lesson_screens(bench.program, gcf_lesson(p));
    ASSERT_EQ(bench.rules.asked.size(), 1u);
    EXPECT_EQ(bench.rules.asked[0].left_x, 64) << "after \"is\" on row 15";
    EXPECT_EQ(bench.rules.asked[0].pen_y, 109);
    const auto grid = platform::decode_text_grid(bench.fb());
    EXPECT_EQ(cells(grid, 15, 6, 2), "is");
    if (right) {
      EXPECT_THAT(grid_row(grid, 20), HasSubstr(trace_field(bench.driven.events("praise").at(0), "text")));
    } else {
      EXPECT_EQ(cells(grid, 18, 6, 14), "The answer is:");
      // A wrong answer leaves the worked GCF as the last formula, in the lower panel and not in
      // the field where it was typed.
      EXPECT_EQ(bench.rules.formulas().back(), (F{"16c", 160, 133}));
    }
    // The polynomial has a single letter, so there is no order to ask for.
    EXPECT_THAT(screen_text(bench.fb()), Not(HasSubstr("Alphabetize")));
  }
}

// A wrong answer is erased from 5 pixels left of its field, in lesson 4
// from the field itself: the pixel 3 left of each field survives there.
TEST(WrongAnswerErase, LessonFourKeepsTheMarginLessonThreeDoesNot) {
  {
    LessonBench bench(4, 2);
    // The mark has to be switched on before the screens run, since it is set as each answer
    // starts. An erase after a wrong answer then either covers it or leaves it.
    bench.rules.mark_left_of_answers = true;
    const GcfProblem p = make_gcf_problem(1, 16, 3, -2, 2, bench.letters());
    bench.use(p);
    // The expected answers are 16, c2 and 16c2, so all three are wrong and each field goes through
    // an erase.
    bench.driven.student.typed_answers({R"("9" <Enter>)", R"("c" "3" <Enter>)", R"("9" <Enter>)"});
    shell::run_lesson_screens(bench.program, gcf_lesson(p));
    EXPECT_EQ(bench.judged(), (std::vector<std::string>{"9 wrong", "c3 wrong", "9 wrong"}));
    ASSERT_EQ(bench.rules.asked.size(), 3u);
    for (const auto& a : bench.rules.asked)
      EXPECT_EQ(bench.fb().pixel(a.left_x - 3, a.pen_y + 5), 3) << a.expected;
  }
  {
    LessonBench bench(3, 2);
    bench.rules.mark_left_of_answers = true;
    const MonomialProblem p = worked_monomials(bench, 2, 2, 3, 4);
    bench.use(p);
    // The coefficient is right and the first power wrong. "c4" uses up the two keys that field
    // takes, so no Enter follows.
    bench.driven.student.typed_answers({R"("3")", R"("c" "4")"});
    shell::run_lesson_screens(bench.program, missing_factor_lesson(p));
    const auto& power_row = bench.rules.asked.at(1);
    ASSERT_EQ(power_row.expected, "c3");
    EXPECT_EQ(bench.fb().pixel(power_row.left_x - 3, power_row.pen_y + 5), 0);
    const auto& right_row = bench.rules.asked.at(2);
    // The third answer is unscripted and right. Its surviving mark shows that the erase removed
    // the one before it, and not some later drawing of the panel.
    EXPECT_EQ(bench.fb().pixel(right_row.left_x - 3, right_row.pen_y + 5), 3) << "a right answer erases nothing";
  }
}

// ---- Every glyph inside its panel, over thousands of problems -----------

// Draws a recorded formula again, alone, from the renderer state it was
// drawn in, and counts its pixels outside `inside`.
// Only the band of rows a glyph row can reach is looked at, and in it only
// what lies outside the panel (cleared before the drawing).
int pixels_outside(LessonBench& probe, const RecordingRules::Drawn& d, const shell::Box& inside) {
  auto& fb = probe.fb();
  // The band is clamped to the screen, so a formula near an edge does not lead to reads or writes
  // outside the picture.
  const int y1 = std::max(0, d.formula.y - 4);
  const int y2 = std::min(platform::screen_height - 1, d.formula.y + 17);
  const auto each_outside = [&](auto&& visit) {
    for (int y = y1; y <= y2; ++y) {
      const bool row_inside = y >= inside.y1 && y <= inside.y2;
      for (int x = 0; x < platform::screen_width; ++x) {
        // On reaching the panel's left column x jumps to the first column past its right one, so
        // the panel's interior is skipped at once. The jump can land beyond the screen when the
        // panel reaches the edge, hence the test on the next line.
        if (row_inside && x == inside.x1) x = inside.x2 + 1;
        if (x < platform::screen_width) visit(x, y);
      }
    }
  };
  // The probe is used for many formulas, so stray pixels and the panel frame within the band are
  // cleared first; otherwise they would be counted against this formula.
  each_outside([&](int x, int y) { fb.set_pixel(x, y, 0); });
  // The carried modes change where glyphs land: a digit that follows a raised mode may be small or
  // not drawn, and a spacing flag can shift a sign. Drawing without them would check another
  // picture than the one the lesson showed.
  probe.shell.pen.superscript = d.superscript;
  probe.rules.spacing_flag = d.spacing;
  probe.shell.answer.answer_ink = d.ink;
  shell::draw_glyph_text_at(probe.shell, d.formula.text, d.formula.x, d.formula.y);
  int outside = 0;
  each_outside([&](int x, int y) { outside += fb.pixel(x, y) != 0; });
  return outside;
}

class GlyphsInPanels : public ::testing::TestWithParam<int> {};

TEST_P(GlyphsInPanels, EveryFormulaOfEveryModeStaysInsideItsPanel) {
  // The problems are shared between modes 2 and 3, 1000 for each.
  constexpr int problems_per_lesson = 2000;
  const int lesson = GetParam();
  // The seed is fixed per lesson, 2025 to 2028, so a failure can be repeated. The generator stands
  // outside the mode loop, so mode 3 goes on with new problems instead of repeating those of mode
  // 2.
  course::Random random(2024 + static_cast<std::uint32_t>(lesson));
  {
    // Mode 2 draws what mode 1 draws, with the right sides typed (or
    // corrected) in the same places. Answers are wrong every other problem
    // so that the corrections and worked answers are drawn too (in mode 2
    // of lessons 1 and 2 always right: no digit can start an answer there).
    for (const int mode : {2, 3}) {
      LessonBench bench(lesson, mode, std::vector<std::string>(problems_per_lesson / 2, "<Left>"));
      const bool alternate = lesson >= 3 || mode == 3;
      bench.driven.student.answer_policy([alternate](int problem) { return !alternate || problem % 2 == 0; });
      // A second bench does the redrawing, so its formulas go into its own record and leave the
      // screen of the running lesson alone. It is given the same letters for each problem, as the
      // renderer needs them.
      LessonBench probe(lesson, 1, {});
      for (int n = 0; n < problems_per_lesson / 2; ++n) {
        // The bench serves all problems of a mode, so its records are emptied to keep one
        // problem's formulas from being checked again with the next.
        bench.rules.drawn.clear();
        bench.rules.asked.clear();
        // Both kinds of problem are declared outside the branches so that the one used lives until
        // its screens have run.
        MonomialProblem monomials;
        GcfProblem gcf;
        shell::LessonScreens screens;
        if (lesson == 4) {
          gcf = draw_gcf_problem(random, bench.letters());
          bench.use(gcf);
          probe.use(gcf);
          screens = gcf_lesson(gcf);
        } else {
          monomials = draw_monomial_problem(random, lesson, bench.letters());
          bench.use(monomials);
          probe.use(monomials);
          screens = lesson == 1 ? multiply_divide_lesson(monomials)
                                : lesson == 2 ? powers_lesson(monomials)
                                              : missing_factor_lesson(monomials);
        }
        // In practice the odd problems get a scripted wrong answer: a number without a letter in
        // lesson 4, letters without exponents in lessons 1 and 2. Lesson 3 has no script here and
        // follows the answer policy set above.
        if (lesson == 4 && mode == 3 && n % 2 == 1)
          bench.driven.student.typed_answers({R"("1" "1" "1" <Enter>)"});
        else if (lesson <= 2 && mode == 3 && n % 2 == 1)
          bench.driven.student.typed_answers({testing::letters_only_answer()});
        shell::run_lesson_screens(bench.program, screens);
        std::vector<RecordingRules::Drawn> all = bench.rules.drawn;
        // The answers as typed stand where their expected texts would.
        for (const auto& a : bench.rules.asked) all.push_back({{a.expected, a.left_x, a.pen_y}, false, false, 2});
        for (const auto& d : all) {
          // The panel is chosen by where the formula starts: above the bottom edge of the upper
          // panel's outer box it must fit the upper panel, otherwise the lower one.
          const shell::Box& inside = d.formula.y < upper_panel.outer.y2 ? upper_panel.inside : lower_panel.inside;
          // The assertion ends the test at the first stray pixel count, which keeps one layout
          // error from being reported for thousands of formulas.
          ASSERT_EQ(pixels_outside(probe, d, inside), 0)
              << "lesson " << lesson << " mode " << mode << ": " << d.formula.text << " at " << d.formula.x << ","
              << d.formula.y;
        }
      }
    }
  }
}

// Each lesson becomes a test of its own, named lesson1 to lesson4, so one can be run or fail
// without the others.
INSTANTIATE_TEST_SUITE_P(Lessons, GlyphsInPanels, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "lesson" + std::to_string(info.param); });

}  // namespace
}  // namespace factoring_monomials
