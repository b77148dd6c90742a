// Random operands, number texts, text helpers and the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "shell/problem_building.h"

namespace shell {
namespace {

// Whole values print without a point, fractions without the zero before it, and a third stops at
// seven digits. Negative zero must lose its sign, or a term could read as -0.
TEST(NumberText, SinglePrecisionPrintingRule) {
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0f, "0"},     {7.0f, "7"},         {-3.0f, "-3"},       {12.0f, "12"},
      {-60.0f, "-60"}, {100.0f, "100"},     {0.5f, ".5"},        {-0.25f, "-.25"},
      {2.5f, "2.5"},   {0.05f, ".05"},      {1234567.0f, "1234567"}, {1.0f / 3.0f, ".3333333"},
      {-0.0f, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(number_text(value), text) << value;
}

TEST(NumberText, SignedTermsPutPlusBeforeZeroAndPositives) {
  ProblemParts problem;
  problem.operands[1] = 0;
  problem.operands[2] = 7;
  problem.operands[3] = -3;
  // The 3 is the number of terms, and terms count from index 1.
  format_signed_terms(problem, 3);
  EXPECT_EQ(problem.operand_texts[1], "+0");
  EXPECT_EQ(problem.operand_texts[2], "+7");
  EXPECT_EQ(problem.operand_texts[3], "-3");
  // Formats the same operands again into the same texts, so the signed forms are overwritten:
  // whichever formatter ran last decides what operand_texts holds.
  format_terms(problem, 3);
  EXPECT_EQ(problem.operand_texts[1], "0");
  EXPECT_EQ(problem.operand_texts[2], "7");
}

// The three forms differ only in sign and in ones. A coefficient of 1 or -1 shrinks to its bare
// sign, so that a letter can follow it directly, while 0 keeps its digit as +0.
TEST(NumberText, WholeNumbersAndCoefficients) {
  struct Case {
    int n;
    const char* plain;
    const char* signed_text;
    const char* coefficient;
  };
  const Case cases[] = {{0, "0", "+0", "+0"},  {1, "1", "+1", "+"},      {-1, "-1", "-1", "-"},
                        {7, "7", "+7", "+7"},  {-12, "-12", "-12", "-12"}, {2, "2", "+2", "+2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(plain_text(c.n), c.plain) << c.n;
    EXPECT_EQ(signed_text(c.n), c.signed_text) << c.n;
    EXPECT_EQ(coefficient_text(c.n), c.coefficient) << c.n;
  }
}

TEST(TextHelpers, SignsBlanksAndCase) {
  EXPECT_EQ(strip_leading_plus("+7"), "7");
  EXPECT_EQ(strip_leading_plus("++7"), "+7");  // only one
  EXPECT_EQ(strip_leading_plus("-7"), "-7");
  EXPECT_EQ(strip_leading_blank(" 53"), "53");
  // Only a leading blank is turned into a plus; a text that starts with a minus comes back
  // unchanged.
  EXPECT_EQ(blank_to_plus(" 5"), "+5");
  EXPECT_EQ(blank_to_plus("-5"), "-5");
  EXPECT_EQ(to_lower_case("AbZ-9"), "abz-9");
  // An extended key keeps its NUL (so it stays an extended key).
  EXPECT_EQ(to_lower_case(std::string{'\0', 'K'}), (std::string{'\0', 'k'}));
  EXPECT_EQ(capitalise_first("great"), "Great");
  EXPECT_EQ(capitalise_first(""), "");
}

// Comparing whole sets catches both faults at once: a value outside the range and an end that is
// never drawn. The limit 6 is included when counting from one and excluded when counting from
// zero. The fixed seed makes each run the same.
TEST(RandomNumbers, RangesOfTheDraws) {
  course::Random random(11);
  std::set<int> from_one, from_zero;
  for (int i = 0; i < 3000; ++i) {
    from_one.insert(random_from_one(random, 6));
    from_zero.insert(random_from_zero(random, 6));
  }
  EXPECT_EQ(from_one, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(from_zero, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(RandomNumbers, SignIsMinusAboutOneTimeInThree) {
  course::Random random(5);
  ProblemParts problem;
  int minus = 0;
  for (int i = 0; i < 3000; ++i) {
    random_sign(random, problem);
    // Text and factor must agree after each draw, since callers may use either.
    EXPECT_EQ(problem.sign_text, problem.sign_factor < 0 ? "-" : "+");
    minus += problem.sign_factor < 0 ? 1 : 0;
  }
  EXPECT_EQ(problem.random_limit, 9);
  // With 3000 draws the standard deviation of the share is about 0.0086, so 0.04 leaves more than
  // four of them on each side, yet an even split of 0.5 would fail.
  EXPECT_NEAR(minus / 3000.0, 1.0 / 3.0, 0.04);
}

// Two generators with one seed run side by side, one through each function, and must give equal
// signs throughout.
TEST(RandomNumbers, SignFactorIsTheSameDrawAsTheSign) {
  course::Random a(11);
  course::Random b(11);
  ProblemParts problem;
  for (int i = 0; i < 200; ++i) {
    random_sign(a, problem);
    EXPECT_EQ(random_sign_factor(b), problem.sign_factor) << i;
  }
  // Equal next values show that both functions took the same number of draws, so one can replace
  // the other without shifting later random problems.
  EXPECT_EQ(a.next_unit(), b.next_unit());
}

TEST(ProblemLetters, SetOneAndClearAll) {
  ProblemParts problem;
  set_problem_letter(problem, 1, "k", 9);
  set_problem_letter(problem, 3, "x", 14);
  EXPECT_EQ(problem.problem_variables[1], "k");
  EXPECT_EQ(problem.problem_variable_glyphs[1], 9);
  // Slot 2 lies between the two that were set and must stay empty.
  EXPECT_EQ(problem.problem_variables[2], "");
  EXPECT_EQ(problem.problem_variable_glyphs[3], 14);
  clear_problem_letters(problem);
  // Starts at 0, so the unused slot is checked as well.
  for (std::size_t i = 0; i < problem.problem_variables.size(); ++i) {
    EXPECT_EQ(problem.problem_variables[i], "") << i;
    EXPECT_EQ(problem.problem_variable_glyphs[i], 0) << i;
  }
}

// Sorting the result must give exactly 1 to n, which rules out repeats, gaps and a count from
// zero. The order itself is not checked.
TEST(Shuffle, IsAPermutation) {
  course::Random random(3);
  for (int n : {1, 2, 20}) {
    auto order = shuffle_numbers(random, n);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    std::sort(order.begin(), order.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1);
  }
  // Zero is allowed and gives an empty order.
  EXPECT_TRUE(shuffle_numbers(random, 0).empty());
}

}  // namespace
}  // namespace shell
