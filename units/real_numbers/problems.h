// The problems of the Real Numbers unit as plain data, and the generators
// that fill them. Generators draw through a `random_from_one(limit)` source
// (1..limit) so that the lessons use the shell's random numbers and tests can
// feed fixed draws.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/messages.h"

namespace real_numbers {

// random_from_one(limit) -> 1..limit
using DrawFromOne = std::function<int(int)>;

// A magnitude 1..9 with a sign that is negative one time in three.
int draw_signed_term(const DrawFromOne& random_from_one);

// Plain text ("7", "-3", "0") and signed text ("+7", "-3", "+0") of a number.
std::string plain_text(int n);
std::string signed_text(int n);

// Lessons 1 and 4: two terms and the results of adding and subtracting them.
struct TwoNumberProblem {
  int a = 1;
  int b = 1;
  int op = 1;  // 1 add, 2 subtract
  int sum = 2;
  int difference = 0;
  int neg_b = -1;
  int b_sign = 1;
  std::string a_text, b_text, sum_text, difference_text, neg_b_text;  // signed texts

  bool adding() const { return op == 1; }
  // The value the number line ends at: the sum or the difference.
  int result() const { return adding() ? sum : difference; }
};

// Largest result size the number line shows.
inline constexpr int largest_line_value = 14;

TwoNumberProblem make_two_number_problem(int a, int b, int op);
// Draws until sum and difference both fit on the number line.
TwoNumberProblem generate_two_number_problem(const DrawFromOne& random_from_one);

// Lesson 1: the signed result; lesson 4: the plain absolute value.
std::string add_subtract_expected(const TwoNumberProblem& p);
std::string absolute_value_expected(const TwoNumberProblem& p);
// "+3 - -5 = " and the rewritten subtraction "+3 + +5 = ".
std::string two_number_problem_text(const TwoNumberProblem& p);
std::string rewritten_problem_text(const TwoNumberProblem& p);
// "right" / "left": the way the move goes on the number line.
std::string_view direction_word(const TwoNumberProblem& p);
// "Move +3. (To the right)" for the move by `move` (b, or -b when
// subtracting), in `language`.
std::string move_line(const TwoNumberProblem& p, int move, course::Language language);
// "Change the sign of -5 and add.", in `language`.
std::string change_sign_line(const TwoNumberProblem& p, course::Language language);

// Lesson 2: a product or a quotient of two factors of size 2..9.
struct SignRuleProblem {
  int a = 2;
  int b = 2;
  int c = 4;   // a * b
  int op = 1;  // 1 multiply, 2 divide
  std::string a_text, b_text, c_text;  // signed texts
  std::string problem_text;            // "+3 x -4 = " or "+3)-12 = "
  std::string expected_text;           // signed c or signed b
  bool result_negative = false;

  bool multiplying() const { return op == 1; }
  // The answer as typed: a non-negative answer carries no "+".
  std::string typed_expected() const;
  // The number the student must give (c or b).
  int expected_value() const { return multiplying() ? c : b; }
  // Pixel range of the division bar over ")" and the dividend at row 8, column 26.
  int division_bar_left_x() const;
  int division_bar_right_x() const;
};

SignRuleProblem make_sign_rule_problem(int a, int b, int op);
SignRuleProblem generate_sign_rule_problem(const DrawFromOne& random_from_one);

// Lesson 3: an equation with a fraction, in one of three forms.
//   form 1: L/a = b      form 2: c/L = b      form 3: L/a + d = b + d
struct FractionProblem {
  int letter_glyph = 2;  // glyph number of L in the variable letters (2..10)
  char letter = 'c';
  int a = 2;
  int b = 1;
  int c = 2;
  int d = 1;
  int form = 1;
  std::string numerator, denominator, right_part;
  std::string step1_text;  // form 3 only
  std::string multiplied_text;
  std::string solution_text;
  std::string alternative;  // forms 1 and 3: a*b; form 2: empty

  // The value of L that solves the equation.
  int solution_value() const { return form == 2 ? a : c; }
};

FractionProblem make_fraction_problem(int a, int b, int d, int form, int letter_glyph, char letter);
// `variable_letter(k)` is letter k of the variable letters (1..15).
FractionProblem generate_fraction_problem(const DrawFromOne& random_from_one,
                                          const std::function<char(int)>& variable_letter);

}  // namespace real_numbers
