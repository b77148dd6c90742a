// The generators and builders of the unit: worked examples as named cases,
// the ranges and frequencies of the draws, and every posed problem checked
// against an independent monomial algebra over many draws.
#include <gtest/gtest.h>

#include <set>

#include "shared/shared_state.h"
#include "startup/shared_tables.h"
#include "units/factoring_monomials/problems.h"
#include "units/factoring_monomials/tests/monomial_algebra.h"

namespace factoring_monomials {
namespace {

using testing::divide;
using testing::greatest_common_factor;
using testing::Monomial;
using testing::read_monomial;
using testing::read_polynomial;

// The lambda runs once, on the first call, and every later call returns the same static object.
// The tables are therefore filled a single time however many draws a test makes, and references
// into them hold for the whole run.
const course::SharedState& tables() {
  static const course::SharedState shared = [] {
    course::SharedState s;
    startup::fill_text_tables(s);
    return s;
  }();
  return shared;
}
// Builds a new LetterTable on each call from the letters in the one static object, which outlives
// every table made here.
LetterTable letters() { return LetterTable(tables().variable_letters); }

// Subscripts here are ints counted from 1, while the containers index by std::size_t. A negative
// value would wrap to a huge index, so range checks must come before the call.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

TEST(MonomialBuilder, WorkedExamplesGiveTheRecordTexts) {
  struct Case {
    const char* name;
    int k;
    std::array<int, 6> exponents;
    int kind_draw, power, C1, C2;
    const char* factor_1, *factor_2, *product, *power_problem, *power_answer;
    const char* missing, *known, *full;
    int kind;
  };
  // The six exponents alternate between the factors: {3, 2, 2, 4, 5, 6} gives 3, 2, 5 to factor 1
  // and 2, 4, 6 to factor 2, so the product adds them to 5, 6, 11. The power multiplies factor 1's
  // exponents, 3, 2, 5 times 2 giving 6, 4, 10. The coefficients appear only in the last three
  // texts, 3 times 4 making 12.
  const Case cases[] = {
      {"c d f, multiply", 1, {3, 2, 2, 4, 5, 6}, 2, 2, 3, 4, "c3d2f5", "c2d4f6", "c5d6f11", "(c3d2f5)2",
       "c6d4f10", "3c3d2f5", "4c2d4f6", "12c5d6f11", 1},
      {"v x z, divide, the largest sums and powers", 12, {6, 6, 6, 6, 6, 6}, 5, 10, 7, 7, "v6x6z6", "v6x6z6",
       "v12x12z12", "(v6x6z6)10", "v60x60z60", "7v6x6z6", "7v6x6z6", "49v12x12z12", 2},
      {"d f g, the smallest", 2, {2, 2, 2, 2, 2, 2}, 1, 2, 2, 2, "d2f2g2", "d2f2g2", "d4f4g4", "(d2f2g2)2",
       "d4f4g4", "2d2f2g2", "2d2f2g2", "4d4f4g4", 2},
  };
  for (const Case& c : cases) {
    const MonomialProblem p = make_monomial_problem(c.k, c.exponents, c.kind_draw, c.power, c.C1, c.C2, letters());
    EXPECT_EQ(p.factor_1_text, c.factor_1) << c.name;
    EXPECT_EQ(p.factor_2_text, c.factor_2) << c.name;
    EXPECT_EQ(p.product_text, c.product) << c.name;
    EXPECT_EQ(p.power_problem, c.power_problem) << c.name;
    EXPECT_EQ(p.power_answer, c.power_answer) << c.name;
    EXPECT_EQ(p.missing_factor_text, c.missing) << c.name;
    EXPECT_EQ(p.known_factor_text, c.known) << c.name;
    EXPECT_EQ(p.full_product_text, c.full) << c.name;
    EXPECT_EQ(p.problem_kind, c.kind) << c.name;
  }
}

TEST(MonomialBuilder, KindDrawsTwoAndFourMultiplyTheRestDivide) {
  // Draws count from 1, so slot 0 is filler that the loop never reads.
  const int kinds[] = {0, 2, 1, 2, 1, 2};
  for (int draw = 1; draw <= 5; ++draw)
    EXPECT_EQ(make_monomial_problem(1, {2, 2, 2, 2, 2, 2}, draw, 2, 2, 2, letters()).problem_kind, kinds[draw])
        << "draw " << draw;
}

TEST(GcfBuilder, WorkedExamplesGiveTheRecordTexts) {
  struct Case {
    const char* name;
    int N1, N2, N3, N6;
    const char* polynomial, *reduced, *quotient, *gcf;
  };
  // N1 and N6 are the coefficient and exponent of the GCF; N2 and N3 scale the later terms. In the
  // first row 16, 16 * 3 = 48 and 16 * -2 = -32 go with exponents N6 + 2, N6 + 1 and N6, that is
  // 3, 2, 1. A middle coefficient of 1 or -1 loses its digit, whereas the last term keeps it.
  const Case cases[] = {
      {"exponent 1: no exponent on the GCF and the last term", 16, 3, -2, 1, "16c3.+48c2.-32c", "c3.+3c2.-2c",
       "c2.+3c.-2.", "16c"},
      {"middle coefficient 1: sign and letter only", 4, 1, -2, 3, "4c5.+4c4.-8c3", "c5.+c4.-2c3", "c2.+c.-2.",
       "4c3"},
      {"middle -1, last -1 keeps its digit", 5, -1, -1, 3, "5c5.-5c4.-5c3", "c5.-c4.-1c3", "c2.-c.-1.", "5c3"},
      {"two-digit coefficient, highest exponent", 12, -5, 5, 6, "12c8.-60c7.+60c6", "c8.-5c7.+5c6",
       "c2.-5c.+5.", "12c6"},
  };
  for (const Case& c : cases) {
    const GcfProblem p = make_gcf_problem(1, c.N1, c.N2, c.N3, c.N6, letters());
    EXPECT_EQ(p.gcf_polynomial, c.polynomial) << c.name;
    EXPECT_EQ(p.reduced_polynomial, c.reduced) << c.name;
    EXPECT_EQ(p.gcf_quotient, c.quotient) << c.name;
    EXPECT_EQ(p.gcf_text, c.gcf) << c.name;
  }
}

// The letters of every draw: three consecutive table entries k+1..k+3
// with k in 1..12, so never b first and v x z the last set; every set
// comes up.
void expect_consecutive_letters(const ProblemLetters& v, std::set<int>& seen_k) {
  // A failed ASSERT leaves only this helper, and the caller's loop goes on to its next draw. The
  // range must hold before k is used as an offset into the table string below.
  ASSERT_GE(v.k, 1);
  ASSERT_LE(v.k, 12);
  seen_k.insert(v.k);
  // The letters are written out here so that a change in the shared table shows up as a failure.
  // Offset 1 gives "cdf" and offset 12 gives "vxz", the last three.
  const std::string table = "bcdfgjknpqstvxz";
  EXPECT_EQ(v.joined(), table.substr(at(v.k), 3));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(v.letters[at(i)], tables().variable_letters[at(v.glyphs[at(i)])]);
}

TEST(Generators, LettersAreConsecutiveNeverFromBAndReachVXZ) {
  course::Random random(11);
  std::set<int> seen_k;
  for (int draw = 0; draw < 3000; ++draw) {
    // Cycles through the four lessons, 750 draws each; lesson 4 has its own generator.
    const int lesson = draw % 4 + 1;
    if (lesson == 4) {
      expect_consecutive_letters(draw_gcf_problem(random, letters()).variables, seen_k);
    } else {
      expect_consecutive_letters(draw_monomial_problem(random, lesson, letters()).variables, seen_k);
    }
  }
  // Only values from 1 to 12 get into the set, so a size of 12 means that each of them came up.
  EXPECT_EQ(seen_k.size(), 12u);
  EXPECT_TRUE(seen_k.count(12)) << "v x z";
}

TEST(Generators, DivisionsThreeTimesInFive) {
  course::Random random(3);
  int divisions = 0;
  constexpr int draws = 20000;
  for (int i = 0; i < draws; ++i) divisions += draw_monomial_problem(random, 1, letters()).problem_kind == 2;
  // Accepts 11600 to 12400 divisions in 20000. For independent draws the standard deviation of the
  // share is about 0.0035, so the margin is over five times that.
  EXPECT_NEAR(static_cast<double>(divisions) / draws, 0.6, 0.02);
}

// ---- The property test: every posed problem against the algebra ---------

Monomial read(const std::string& text) {
  // Reads strictly, so a written coefficient of 1 is refused. A bad text records a failure but
  // still yields the default monomial, because a function returning a value cannot use ASSERT.
  const auto m = read_monomial(text);
  EXPECT_TRUE(m.has_value()) << "not a canonical monomial: " << text;
  return m.value_or(Monomial{});
}

// Each exponent of an answer typed in lessons 3 and 4 is one digit.
bool one_digit_exponents(const Monomial& m) {
  return std::all_of(m.exponents.begin(), m.exponents.end(), [](const auto& e) { return e.second <= 9; });
}

// The checks on lowest and highest values that end three of these tests need enough draws to reach
// both extremes; a much smaller count could make them fail by chance.
constexpr int draws_per_lesson = 5000;

TEST(GeneratorsAgainstAlgebra, ProductsAndQuotients) {
  course::Random random(101);
  for (int draw = 0; draw < draws_per_lesson; ++draw) {
    const MonomialProblem p = draw_monomial_problem(random, 1, letters());
    const Monomial f1 = read(p.factor_1_text), f2 = read(p.factor_2_text), product = read(p.product_text);
    ASSERT_EQ(f1 * f2, product) << p.factor_1_text << " * " << p.factor_2_text;
    // Divides back as well: c5d6f11 over c2d4f6 must give c3d2f5. An empty result never equals a
    // monomial, so a division that does not come out fails here too.
    ASSERT_EQ(divide(product, f2), f1) << p.product_text << " / " << p.factor_2_text;
    // Each factor has every letter to a power 2..6; sums up to 12.
    for (const Monomial* m : {&f1, &f2}) {
      // The count comes first because the loop below would pass over a missing letter without
      // notice.
      ASSERT_EQ(m->exponents.size(), 3u);
      for (const auto& [letter, e] : m->exponents) {
        ASSERT_GE(e, 2);
        ASSERT_LE(e, 6);
      }
    }
    // The worked rows multiply or divide letter by letter.
    for (int i = 1; i <= 3; ++i)
      ASSERT_EQ(read(p.factor_1_terms[at(i)]) * read(p.factor_2_terms[at(i)]), read(p.product_terms[at(i)]));
  }
}

TEST(GeneratorsAgainstAlgebra, Powers) {
  course::Random random(202);
  std::set<int> powers;
  for (int draw = 0; draw < draws_per_lesson; ++draw) {
    const MonomialProblem p = draw_monomial_problem(random, 2, letters());
    // The problem as shown: "(" monomial ")" power.
    const std::string& shown = p.power_problem;
    ASSERT_EQ(shown.front(), '(');
    const auto close = shown.find(')');
    // Without this stop, npos + 1 would wrap to 0 and the exponent would be read from the start of
    // the text. For "(c3d2f5)2" the bracket is at 7, so the base is the six characters from 1 and
    // the power is what follows.
    ASSERT_NE(close, std::string::npos);
    const Monomial base = read(shown.substr(1, close - 1));
    const int n = std::stoi(shown.substr(close + 1));
    powers.insert(n);
    ASSERT_EQ(testing::power(base, n), read(p.power_answer)) << shown;
    for (int i = 1; i <= 3; ++i)
      ASSERT_EQ(testing::power(read(p.factor_1_terms[at(i)]), n), read(p.power_terms[at(i)]));
  }
  // The set is sorted, so its ends are the smallest and largest powers drawn; values between them
  // are not required to appear.
  EXPECT_EQ(*powers.begin(), 2);
  EXPECT_EQ(*powers.rbegin(), 10);
}

TEST(GeneratorsAgainstAlgebra, MissingFactors) {
  course::Random random(303);
  std::set<long> coefficients;
  for (int draw = 0; draw < draws_per_lesson; ++draw) {
    const MonomialProblem p = draw_monomial_problem(random, 3, letters());
    const Monomial known = read(p.known_factor_text), full = read(p.full_product_text);
    const Monomial missing = read(p.missing_factor_text);
    ASSERT_EQ(divide(full, known), missing) << p.full_product_text << " / " << p.known_factor_text;
    ASSERT_TRUE(one_digit_exponents(missing)) << p.missing_factor_text;
    // A text with no coefficient reads as 1, so the lower bound also catches a coefficient that
    // was left out.
    ASSERT_GE(missing.coefficient, 2);
    ASSERT_LE(missing.coefficient, 7);
    ASSERT_GE(known.coefficient, 2);
    ASSERT_LE(known.coefficient, 7);
    coefficients.insert(full.coefficient);
    // The coefficient step: T3 / T2 = T1.
    ASSERT_EQ(std::stol(p.T3) / std::stol(p.T2), std::stol(p.T1));
  }
  // The extremes are 2 * 2 and 7 * 7, reached only when both factors draw their lowest or highest
  // coefficient together.
  EXPECT_EQ(*coefficients.begin(), 4);
  EXPECT_EQ(*coefficients.rbegin(), 49);
}

TEST(GeneratorsAgainstAlgebra, GreatestCommonFactors) {
  course::Random random(404);
  std::set<long> gcf_coefficients;
  std::set<int> gcf_exponents;
  for (int draw = 0; draw < draws_per_lesson; ++draw) {
    const GcfProblem p = draw_gcf_problem(random, letters());
    const auto polynomial = read_polynomial(p.gcf_polynomial);
    ASSERT_TRUE(polynomial.has_value()) << p.gcf_polynomial;
    ASSERT_EQ(polynomial->size(), 3u);
    const Monomial gcf = read(p.gcf_text);
    // Recomputes the factor from the terms alone: 16c3.+48c2.-32c has gcd 16 and lowest power 1,
    // hence 16c. A common factor that is not the greatest fails.
    ASSERT_EQ(greatest_common_factor(*polynomial), gcf) << p.gcf_polynomial;
    ASSERT_TRUE(one_digit_exponents(gcf));
    // Must precede the use of begin() below, which needs at least one letter.
    ASSERT_EQ(gcf.exponents.size(), 1u) << "one letter only";
    gcf_coefficients.insert(gcf.coefficient);
    gcf_exponents.insert(gcf.exponents.begin()->second);
    // The factored form: gcf times the quotient is the polynomial, and the
    // reduced polynomial is the polynomial over the coefficient.
    const auto quotient = read_polynomial(p.gcf_quotient);
    const auto reduced = read_polynomial(p.reduced_polynomial);
    // Both optionals are dereferenced from here on, so they must hold a value first.
    ASSERT_TRUE(quotient && reduced) << p.gcf_quotient << " " << p.reduced_polynomial;
    ASSERT_EQ(quotient->size(), 3u);
    ASSERT_EQ(reduced->size(), 3u);
    // With no letters, multiplying by this changes the coefficient alone: 16 times 3c2 is 48c2.
    const Monomial coefficient_only{gcf.coefficient, {}};
    for (std::size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(gcf * (*quotient)[i], (*polynomial)[i]) << p.gcf_polynomial << " = " << p.gcf_text << "(" << p.gcf_quotient << ")";
      ASSERT_EQ(coefficient_only * (*reduced)[i], (*polynomial)[i]) << p.reduced_polynomial;
    }
  }
  EXPECT_EQ(*gcf_coefficients.begin(), 2);
  EXPECT_EQ(*gcf_coefficients.rbegin(), 16);
  EXPECT_EQ(*gcf_exponents.begin(), 1);
  EXPECT_EQ(*gcf_exponents.rbegin(), 6);
}

}  // namespace
}  // namespace factoring_monomials
