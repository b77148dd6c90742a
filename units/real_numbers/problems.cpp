/*
 * Makes the unit's problems in two stages: a generate function draws small signed numbers and
 * rejects or adjusts unsuitable ones, then a make function derives the results and texts from
 * them. Lessons can then show and compare ready strings without computing. The make functions draw
 * nothing themselves, so the same arguments give the same problem. The order of draws is part of
 * the behaviour: with a fixed sequence of draws, reordering them changes the problem.
 */
#include "units/real_numbers/problems.h"

#include <cstdlib>

#include "shell/problem_building.h"

namespace real_numbers {

// Uses two draws, magnitude first, and never returns 0. Draws of 5 and then 4 give -5, because 4 %
// 3 is 1.
int draw_signed_term(const DrawFromOne& random_from_one) {
  const int magnitude = random_from_one(9);
  // The sign draw: 1, 4 and 7 of 1..9 give a negative term.
  const int k = random_from_one(9);
  return (k % 3 == 1) ? -magnitude : magnitude;
}

std::string plain_text(int n) { return shell::number_text(static_cast<float>(n)); }

std::string signed_text(int n) { return shell::signed_number_text(static_cast<float>(n)); }

// Fills in both the sum and the difference whatever op is; result() chooses between them later. A
// b of 0 counts as positive in b_sign.
TwoNumberProblem make_two_number_problem(int a, int b, int op) {
  TwoNumberProblem p;
  p.a = a;
  p.b = b;
  p.op = op;
  p.sum = a + b;
  p.difference = a - b;
  p.neg_b = -b;
  p.b_sign = b < 0 ? -1 : 1;
  p.a_text = signed_text(a);
  p.b_text = signed_text(b);
  p.sum_text = signed_text(p.sum);
  p.difference_text = signed_text(p.difference);
  p.neg_b_text = signed_text(p.neg_b);
  return p;
}

TwoNumberProblem generate_two_number_problem(const DrawFromOne& random_from_one) {
  for (;;) {
    const int a = draw_signed_term(random_from_one);
    const int b = draw_signed_term(random_from_one);
    // Both results are tested because the operation is not drawn yet: 9 and 6 are rejected for
    // their sum of 15, though 9 - 6 would fit. A rejected pair uses four draws.
    if (std::abs(a - b) > largest_line_value || std::abs(a + b) > largest_line_value) continue;
    return make_two_number_problem(a, b, random_from_one(2));
  }
}

std::string add_subtract_expected(const TwoNumberProblem& p) { return signed_text(p.result()); }

std::string absolute_value_expected(const TwoNumberProblem& p) { return plain_text(std::abs(p.result())); }

std::string two_number_problem_text(const TwoNumberProblem& p) {
  return p.a_text + (p.adding() ? " + " : " - ") + p.b_text + " = ";
}

std::string rewritten_problem_text(const TwoNumberProblem& p) { return p.a_text + " + " + p.neg_b_text + " = "; }

std::string_view direction_word(const TwoNumberProblem& p) {
  const bool moves_right = p.adding() ? p.b > 0 : p.b < 0;
  return moves_right ? "right" : "left";
}

// The direction in the sentence comes from p and the number from `move`, so the caller must pass
// the move that matches p's operation.
std::string move_line(const TwoNumberProblem& p, int move, course::Language language) {
  const std::string_view pattern =
      direction_word(p) == "right" ? N_("Move {1}. (To the right)") : N_("Move {1}. (To the left)");
  return course::format_message(course::tr(language, pattern), {signed_text(move)});
}

std::string change_sign_line(const TwoNumberProblem& p, course::Language language) {
  return course::format_message(course::tr(language, "Change the sign of {1} and add."), {p.b_text});
}

std::string SignRuleProblem::typed_expected() const {
  return (!expected_text.empty() && expected_text[0] == '+') ? expected_text.substr(1) : expected_text;
}

// 200 is the left edge of column 26 at 8 pixels a column. A divisor "+3" takes 16 pixels, so the
// bar starts at 216, where the ")" stands.
int SignRuleProblem::division_bar_left_x() const { return 200 + 8 * static_cast<int>(a_text.size()); }

// For the dividend "-12" this gives 24 + 216 + 8 = 248; the last 8 covers the ")".
int SignRuleProblem::division_bar_right_x() const {
  return 8 * static_cast<int>(c_text.size()) + division_bar_left_x() + 8;
}

SignRuleProblem make_sign_rule_problem(int a, int b, int op) {
  SignRuleProblem p;
  p.a = a;
  p.b = b;
  // The division is built backwards from the product so that it comes out whole: a = 3 and b = -4
  // pose "+3)-12 = " with the answer -4.
  p.c = a * b;
  p.op = op;
  p.a_text = signed_text(a);
  p.b_text = signed_text(b);
  p.c_text = signed_text(p.c);
  if (p.multiplying()) {
    p.problem_text = p.a_text + " x " + p.b_text + " = ";
    p.expected_text = p.c_text;
    p.result_negative = p.c < 0;
  } else {
    p.problem_text = p.a_text + ")" + p.c_text + " = ";
    p.expected_text = p.b_text;
    p.result_negative = p.b < 0;
  }
  return p;
}

SignRuleProblem generate_sign_rule_problem(const DrawFromOne& random_from_one) {
  for (;;) {
    const int a = draw_signed_term(random_from_one);
    const int b = draw_signed_term(random_from_one);
    // A factor of 1 or -1 would not show the sign rule.
    if (std::abs(a) < 2 || std::abs(b) < 2) continue;
    return make_sign_rule_problem(a, b, random_from_one(2));
  }
}

FractionProblem make_fraction_problem(int a, int b, int d, int form, int letter_glyph, char letter) {
  FractionProblem p;
  p.letter_glyph = letter_glyph;
  p.letter = letter;
  p.a = a;
  p.b = b;
  p.c = a * b;
  p.d = d;
  p.form = form;
  const std::string L(1, letter);
  switch (form) {
    case 2:
      p.numerator = plain_text(p.c);
      // With a = 4 and b = 3 the equation is 12/L=3, multiplying by L gives 12=3L, and the
      // solution is 4.
      p.denominator = L;
      p.right_part = "=" + plain_text(b);
      p.multiplied_text = plain_text(b) + L;
      p.solution_text = plain_text(a);
      break;
    case 3:
      p.numerator = L;
      p.denominator = plain_text(a);
      // With a = 4, b = 3 and d = -2 the equation is L/4-2=1. The first step leaves "1+2" on the
      // right, the second "3*4", and the solution is 12.
      p.right_part = signed_text(d) + "=" + plain_text(b + d);
      p.step1_text = plain_text(b + d) + signed_text(-d);
      p.multiplied_text = plain_text(b) + "*" + plain_text(a);
      p.solution_text = plain_text(p.c);
      p.alternative = plain_text(a) + "*" + plain_text(b);
      break;
    // Form 1, and also the fallback for a form other than 2 or 3.
    default:
      p.numerator = L;
      p.denominator = plain_text(a);
      p.right_part = "=" + plain_text(b);
      p.multiplied_text = plain_text(b) + "*" + plain_text(a);
      p.solution_text = plain_text(p.c);
      p.alternative = plain_text(a) + "*" + plain_text(b);
      break;
  }
  return p;
}

FractionProblem generate_fraction_problem(const DrawFromOne& random_from_one,
                                          const std::function<char(int)>& variable_letter) {
  // Named locals fix the order of the draws; as arguments of one call they could be evaluated in
  // another order.
  const int r1 = draw_signed_term(random_from_one);
  const int r2 = draw_signed_term(random_from_one);
  const int r3 = draw_signed_term(random_from_one);
  const int r4 = draw_signed_term(random_from_one);
  // The size of r3 gives 2..10 and its sign is ignored.
  const int letter_glyph = std::abs(r3) + 1;
  // A denominator of 1 or -1 would leave nothing to solve: 1 becomes 4, -1 becomes 2.
  const int a = std::abs(r1) == 1 ? r1 + 3 : r1;
  // Draws 3, 6 and 9 give form 1; 1, 4, 7 and 10 give form 2; 2, 5 and 8 give form 3. Form 2 is
  // therefore slightly more frequent.
  const int form = random_from_one(10) % 3 + 1;
  return make_fraction_problem(a, r2, r4, form, letter_glyph, variable_letter(letter_glyph));
}

}  // namespace real_numbers
