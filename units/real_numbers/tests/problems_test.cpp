// The unit's generators: every posed problem is right and fits its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "shared/random.h"
#include "shell/answer_entry.h"
#include "shell/problem_building.h"
#include "units/real_numbers/number_line.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {
namespace {

// Scales a unit random number to 1..limit: with limit 9, 0.5 gives floor(4.5) + 1 = 5. The
// generator is held by reference and must outlive the returned function.
DrawFromOne seeded_draws(course::Random& random) {
  return [&random](int limit) { return static_cast<int>(std::floor(random.next_unit() * limit)) + 1; };
}

// Fixed draws, in the order the generator asks for them.
DrawFromOne scripted_draws(std::deque<int>& draws) {
  // The limit is ignored, so a script must hold values the generator could really draw, and enough
  // of them, since front() on an empty deque is undefined. The deque is held by reference, which
  // lets a test check afterwards that it was used up.
  return [&draws](int) {
    const int d = draws.front();
    draws.pop_front();
    return d;
  };
}

// Letters count from 1, with "?" filling index 0; k may run to 15, which is "z".
char letter_of(int k) { return "?bcdfgjknpqstvxz"[k]; }

TEST(RealNumbersProperty, TwoNumberProblemsAreRightAndStayOnTheLine) {
  // Collects the signed pairs over all 10,000 problems, without the operation. Of the 81 magnitude
  // pairs from 1..9, ten add up to 15 or more, which leaves 71, and four sign combinations make
  // 284.
  std::set<std::pair<int, int>> seen;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    course::Random random(seed);
    const auto draw = seeded_draws(random);
    for (int n = 0; n < 25; ++n) {
      const TwoNumberProblem p = generate_two_number_problem(draw);
      seen.insert({p.a, p.b});
      ASSERT_TRUE(p.a != 0 && std::abs(p.a) <= 9 && p.b != 0 && std::abs(p.b) <= 9) << p.a << " " << p.b;
      // Keeps both the sum and the difference within -14..14, the stretch of line checked below: 9
      // and 5 fit, 9 and 6 do not.
      ASSERT_LT(std::abs(p.a) + std::abs(p.b), 15) << p.a << " " << p.b;
      const int result = p.adding() ? p.a + p.b : p.a - p.b;
      ASSERT_EQ(shell::numeric_value(add_subtract_expected(p)), result);
      // The signed answer carries its sign even when it is zero, so 3 - 3 must start with "+"; the
      // absolute value has no sign at all.
      ASSERT_EQ(add_subtract_expected(p)[0], result < 0 ? '-' : '+');
      ASSERT_EQ(absolute_value_expected(p), std::to_string(std::abs(result)));
      ASSERT_EQ(p.neg_b, -p.b);

      const LinePositions at = line_positions(p);
      for (int x : {at.start_x, at.end_x}) {
        ASSERT_GE(x, line_x(-14));
        ASSERT_LE(x, line_x(14));
        ASSERT_EQ((x - first_tick_x) % 8, 0) << "between ticks";
      }
      // The move bar heads from the start dot towards the end position.
      ASSERT_EQ(at.bar_direction, at.end_x > at.start_x ? 1 : -1);
      ASSERT_EQ(direction_word(p), at.bar_direction > 0 ? "right" : "left");
    }
  }
  // Every one of the 2 * 71 * 4 sign/magnitude pairs that fit comes up.
  EXPECT_EQ(seen.size(), 71u * 4);
}

TEST(RealNumbersProperty, SignRuleProblemsAreRight) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    course::Random random(seed);
    const auto draw = seeded_draws(random);
    for (int n = 0; n < 25; ++n) {
      const SignRuleProblem p = generate_sign_rule_problem(draw);
      ASSERT_TRUE(std::abs(p.a) >= 2 && std::abs(p.a) <= 9 && std::abs(p.b) >= 2 && std::abs(p.b) <= 9);
      // The product is kept for divisions as well, where c is the dividend, a the divisor and b
      // the quotient.
      ASSERT_EQ(p.c, p.a * p.b);
      if (p.multiplying()) {
        ASSERT_EQ(shell::numeric_value(p.expected_text), p.a * p.b);
      } else {
        // Multiplying back avoids an integer division that could hide a remainder: for -12 divided
        // by 3, -4 * 3 must give -12 again.
        ASSERT_EQ(shell::numeric_value(p.expected_text) * p.a, p.c) << "quotient";
      }
      // Both factors are at least 2 in size, so no result is zero and its sign is always defined.
      ASSERT_EQ(p.result_negative, p.expected_value() < 0);
      ASSERT_EQ(shell::numeric_value(p.typed_expected()), p.expected_value());
      // The typed form leaves out the plus sign of a positive result.
      ASSERT_NE(p.typed_expected()[0], '+');
    }
  }
}

TEST(RealNumbersProperty, FractionEquationsAreSolvedByTheirSolution) {
  std::set<int> forms;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    course::Random random(seed);
    const auto draw = seeded_draws(random);
    for (int n = 0; n < 25; ++n) {
      const FractionProblem p = generate_fraction_problem(draw, letter_of);
      forms.insert(p.form);
      ASSERT_GE(std::abs(p.a), 2);
      ASSERT_LE(std::abs(p.a), 9);
      ASSERT_NE(p.b, 0);
      ASSERT_NE(p.d, 0);
      // These are letter_of(2) to letter_of(10).
      ASSERT_NE(std::string("cdfgjknpq").find(p.letter), std::string::npos);
      const long long L = shell::numeric_value(p.solution_text);
      ASSERT_EQ(L, p.solution_value());
      switch (p.form) {
        case 1:  // L/a = b
          ASSERT_EQ(L, static_cast<long long>(p.a) * p.b);
          break;
        case 2:  // c/L = b
          // The letter stands in the denominator here, so the numerator is the product: -10/q = -2
          // has the solution 5, and 5 * -2 = -10.
          ASSERT_EQ(shell::numeric_value(p.numerator), L * p.b);
          break;
        case 3: {  // L/a + d = b + d
          ASSERT_EQ(L, static_cast<long long>(p.a) * p.b);
          // numeric_value stops at the first character after the digits, so "+5=7" reads as 5; the
          // right side has to be cut out after the "=".
          ASSERT_EQ(shell::numeric_value(p.right_part), p.d);
          const long long rhs = shell::numeric_value(p.right_part.substr(p.right_part.find('=') + 1));
          ASSERT_EQ(rhs, p.b + p.d);
          // Step 1 undoes the added constant: (b + d) - d.
          const std::string& s = p.step1_text;
          // The search starts at index 1 so that a leading minus is not taken for the operator.
          // "7-5" splits into 7 and -5, which add up to b = 2.
          const auto split = s.find_first_of("+-", 1);
          ASSERT_EQ(shell::numeric_value(s.substr(0, split)) + shell::numeric_value(s.substr(split)), p.b);
          break;
        }
        default:
          FAIL() << "form " << p.form;
      }
      if (p.form != 2) {
        // Both orders of the product a*b come to the solution.
        ASSERT_EQ(p.multiplied_text, std::to_string(p.b) + "*" + std::to_string(p.a));
        ASSERT_EQ(p.alternative, std::to_string(p.a) + "*" + std::to_string(p.b));
      } else {
        // Multiplying by the letter gives b followed by the letter, such as "-2q", so there is no
        // second order of factors to accept.
        ASSERT_EQ(p.multiplied_text, std::to_string(p.b) + p.letter);
        ASSERT_TRUE(p.alternative.empty());
      }
    }
  }
  EXPECT_EQ(forms.size(), 3u);
}

TEST(RealNumbersGenerators, FixedDrawsGiveTheirProblems) {
  // Draws: magnitude, sign (1/4/7 negative) for each term, then op.
  {
    // 9 and -9: difference 18 is refused; then -3 and +5, subtracting.
    std::deque<int> d{9, 2, 9, 1, 3, 4, 5, 9, 2};
    // The refused pair uses four draws and no operation is drawn for it; the next five give -3, +5
    // and operation 2.
    const TwoNumberProblem p = generate_two_number_problem(scripted_draws(d));
    EXPECT_EQ(two_number_problem_text(p), "-3 - +5 = ");
    EXPECT_EQ(rewritten_problem_text(p), "-3 + -5 = ");
    EXPECT_EQ(add_subtract_expected(p), "-8");
    EXPECT_EQ(absolute_value_expected(p), "8");
    EXPECT_EQ(direction_word(p), "left");
    // An empty script shows that the generator asked for exactly these nine draws.
    EXPECT_TRUE(d.empty());
  }
  {
    // A factor of -1 is drawn again; then +3 divides -12.
    std::deque<int> d{1, 7, 4, 2, 3, 2, 4, 1, 2};
    // The whole pair is drawn again, so the +4 that came with the -1 is dropped too. Then +3 and
    // -4 give the dividend 3 * -4 = -12.
    const SignRuleProblem p = generate_sign_rule_problem(scripted_draws(d));
    EXPECT_EQ(p.problem_text, "+3)-12 = ");
    EXPECT_EQ(p.expected_text, "-4");
    EXPECT_TRUE(p.result_negative);
    EXPECT_EQ(p.division_bar_left_x(), 216);
    EXPECT_EQ(p.division_bar_right_x(), 248);
  }
  struct FractionCase {
    const char* name;
    std::deque<int> draws;  // r1..r4 (magnitude, sign), then the form draw
    const char *numerator, *denominator, *right_part, *step1, *multiplied, *solution, *alternative;
  };
  // In these rows the last draw is not the form number: 1 gives form 2, 2 gives form 3 and 3 gives
  // form 1. The third magnitude picks the letter one place further on, so 3 gives letter_of(4),
  // "f". In the form 3 example, f/4 + 5 = 7 becomes 7 - 5 = 2, then 2 * 4 = 8.
  const FractionCase cases[] = {
      {"denominator 1 becomes 4", {1, 2, 3, 2, 1, 2, 5, 2, 3}, "c", "4", "=3", "", "3*4", "12", "4*3"},
      {"denominator -1 becomes 2", {1, 1, 3, 1, 1, 2, 5, 2, 3}, "c", "2", "=-3", "", "-3*2", "-6", "2*-3"},
      {"form 2", {5, 2, 2, 1, 9, 2, 5, 2, 1}, "-10", "q", "=-2", "", "-2q", "5", ""},
      {"form 3 example", {4, 2, 2, 2, 3, 2, 5, 2, 2}, "f", "4", "+5=7", "7-5", "2*4", "8", "4*2"},
      {"form 3 with zero right side", {4, 2, 2, 1, 3, 2, 2, 2, 2}, "f", "4", "+2=0", "0-2", "-2*4", "-8", "4*-2"},
  };
  for (const FractionCase& c : cases) {
    // Works on a copy because the script is emptied as it is read and the table is const.
    std::deque<int> d = c.draws;
    const FractionProblem p = generate_fraction_problem(scripted_draws(d), letter_of);
    EXPECT_EQ(p.numerator, c.numerator) << c.name;
    EXPECT_EQ(p.denominator, c.denominator) << c.name;
    EXPECT_EQ(p.right_part, c.right_part) << c.name;
    EXPECT_EQ(p.step1_text, c.step1) << c.name;
    EXPECT_EQ(p.multiplied_text, c.multiplied) << c.name;
    EXPECT_EQ(p.solution_text, c.solution) << c.name;
    EXPECT_EQ(p.alternative, c.alternative) << c.name;
  }
}

// The other tests here lean on these readings: a missing number or a lone sign counts as 0, and
// reading ends at the first character that is not a digit.
TEST(RealNumbersGenerators, NumericValueReadsSignAndDigits) {
  const std::pair<const char*, long long> cases[] = {
      {"", 0}, {"+", 0}, {"-", 0}, {"+0", 0}, {"05", 5}, {"-12", -12}, {"+8", 8}, {"3x", 3},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(shell::numeric_value(text), value) << text;
}

}  // namespace
}  // namespace real_numbers
