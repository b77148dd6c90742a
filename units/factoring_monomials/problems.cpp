/*
 * Turns random draws into the numbers and formula strings that the lessons show and compare
 * answers with. The draw functions consume the random source in a fixed order and pass plain
 * numbers to the make functions, which give the same problem for the same numbers. Answers are
 * chosen first and the problem is multiplied out from them, so every division and factoring comes
 * out exact.
 */
#include "units/factoring_monomials/problems.h"

#include "shell/problem_building.h"

namespace factoring_monomials {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

std::string term_text(const std::string& letter, int exponent) {
  return exponent == 1 ? letter : letter + plain_text(exponent);
}

// Reads entries k+1 to k+3 without a check, so k must stay within 0..12; k = 12 takes 13, 14 and
// 15, the end of the table.
ProblemLetters make_letters(int k, LetterTable letters) {
  ProblemLetters out;
  out.k = k;
  for (int i = 1; i <= 3; ++i) {
    out.glyphs[at(i)] = k + i;
    out.letters[at(i)] = letters[at(k + i)];
  }
  return out;
}

MonomialProblem make_monomial_problem(int k, const std::array<int, 6>& exponents, int kind_draw, int power,
                                      int C1, int C2, LetterTable letters) {
  MonomialProblem p;
  p.variables = make_letters(k, letters);
  for (int i = 1; i <= 6; ++i) p.exponents[at(i)] = exponents[at(i - 1)];
  for (int i = 1; i <= 3; ++i) {
    const std::string& letter = p.variables.letters[at(i)];
    // Odd entries belong to factor 1 and even ones to factor 2: i = 2 reads E3 and E4. With
    // exponents 2 and 3 on c the terms are c2, c3 and c5.
    const int e1 = p.exponents[at(2 * i - 1)];
    const int e2 = p.exponents[at(2 * i)];
    p.exponent_sums[at(i)] = e1 + e2;
    p.factor_1_terms[at(i)] = term_text(letter, e1);
    p.factor_2_terms[at(i)] = term_text(letter, e2);
    p.product_terms[at(i)] = term_text(letter, e1 + e2);
    p.factor_1_text += p.factor_1_terms[at(i)];
    p.factor_2_text += p.factor_2_terms[at(i)];
    p.product_text += p.product_terms[at(i)];
  }
  // An even draw gives 1 (multiply) and an odd one 2 (divide), so of 1..5 two values multiply and
  // three divide.
  p.problem_kind = kind_draw % 2 + 1;

  p.power = power;
  for (int i = 1; i <= 3; ++i) {
    p.power_terms[at(i)] = term_text(p.variables.letters[at(i)], p.exponents[at(2 * i - 1)] * power);
    p.power_answer += p.power_terms[at(i)];
  }
  p.power_problem = "(" + p.factor_1_text + ")" + plain_text(power);

  p.C1 = C1;
  p.C2 = C2;
  // With C1 = 3 and C2 = 4 the product is 12, and dividing it by the known 4 gives back the
  // missing 3.
  p.C3 = C1 * C2;
  p.T1 = plain_text(p.C1);
  p.T2 = plain_text(p.C2);
  p.T3 = plain_text(p.C3);
  p.missing_factor_text = p.T1 + p.factor_1_text;
  p.known_factor_text = p.T2 + p.factor_2_text;
  p.full_product_text = p.T3 + p.product_text;
  return p;
}

GcfProblem make_gcf_problem(int k, int N1, int N2, int N3, int N6, LetterTable letters) {
  GcfProblem p;
  p.variables = make_letters(k, letters);
  p.N1 = N1;
  p.N2 = N2;
  p.N3 = N3;
  p.N6 = N6;
  p.N8 = N2 * N1;
  p.N9 = N3 * N1;
  // A coefficient of 1 or -1 keeps only its sign before the letter. T3 keeps its digit, because it
  // stands alone as the constant of gcf_quotient.
  p.T2 = N2 == 1 || N2 == -1 ? signed_text(N2).substr(0, 1) : signed_text(N2);
  p.T3 = signed_text(N3);
  p.T6 = N6 == 1 ? "" : plain_text(N6);
  p.T8 = signed_text(p.N8);
  p.T9 = signed_text(p.N9);
  const std::string& L = p.letter();
  // For letter c, N1 = 3, N2 = -1, N3 = 2 and N6 = 1 this gives "3c3.-3c2.+6c", the quotient
  // "c2.-c.+2." and the GCF "3c".
  p.gcf_polynomial = plain_text(N1) + L + plain_text(N6 + 2) + "." + p.T8 + L + plain_text(N6 + 1) + "." + p.T9 + L + p.T6;
  p.reduced_polynomial = L + plain_text(N6 + 2) + "." + p.T2 + L + plain_text(N6 + 1) + "." + p.T3 + L + p.T6;
  p.gcf_quotient = L + "2" + "." + p.T2 + L + "." + p.T3 + ".";
  p.gcf_text = plain_text(N1) + L + p.T6;
  return p;
}

MonomialProblem draw_monomial_problem(course::Random& random, int lesson, LetterTable letters) {
  const int k = shell::random_from_one(random, 12);
  std::array<int, 6> exponents{};
  for (int& e : exponents) e = shell::random_from_one(random, 5) + 1;
  const int kind_draw = shell::random_from_one(random, 5);
  // Lesson 1 takes nothing from the random source for the power; the fixed 2 only fills the fields
  // it doesn't show.
  const int power = lesson >= 2 ? shell::random_from_one(random, 9) + 1 : 2;
  int C1 = 2, C2 = 2;
  if (lesson == 3) {
    C1 = shell::random_from_one(random, 6) + 1;
    C2 = shell::random_from_one(random, 6) + 1;
  }
  return make_monomial_problem(k, exponents, kind_draw, power, C1, C2, letters);
}

GcfProblem draw_gcf_problem(course::Random& random, LetterTable letters) {
  const int k = shell::random_from_one(random, 12);
  shell::ProblemParts signs;
  const auto signed_draw = [&] {
    const int magnitude = shell::random_from_one(random, 5);
    shell::random_sign(random, signs);
    return magnitude * signs.sign_factor;
  };
  // Separate statements fix the order of the draws; as arguments of one call they could be
  // evaluated in any order.
  const int N2 = signed_draw();
  const int N3 = signed_draw();
  const int N1 = shell::random_from_one(random, 15) + 1;
  const int N6 = shell::random_from_one(random, 6);
  return make_gcf_problem(k, N1, N2, N3, N6, letters);
}

}  // namespace factoring_monomials
