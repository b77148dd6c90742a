/*
 * Makes the problems of the four lessons, numbers and texts together. The draw functions roll the
 * dice, repeating where a result would not suit the lesson, and hand the numbers to the make
 * functions, which use no dice and so give the same problem for the same numbers. Texts for column
 * work carry "." fillers that keep digits under digits; the answers a student types are written
 * without them. Arrays of coefficients and terms count from 1 and leave index 0 unused.
 */
#include "units/polynomials/problems.h"

#include <cstdlib>

#include "shared/messages.h"
#include "shell/problem_building.h"

namespace polynomials {

namespace {

// The course's dice, drawn in the order the lessons describe so that a seed
// always gives the same problems.
using shell::random_from_one;
using shell::random_sign_factor;

const std::string& letter_at(LetterTable letters, int glyph) { return letters[static_cast<std::size_t>(glyph)]; }

// Lesson 1's term: its coefficient text, the letter and an exponent above 1;
// empty for a coefficient of 0.
std::string term_text(int v, const std::string& L, int exponent) {
  // Drawn coefficients are 1 to 8 in size, so only a sum of two can be 0; its term then vanishes
  // from the answer.
  if (v == 0) return {};
  return coefficient_text(v) + L + (exponent > 1 ? plain_text(exponent) : "");
}

// The aligned number of the multiplying lesson: never a bare sign there,
// since every one of its numbers is at least 2 in size.
std::string aligned_number(int v) { return aligned_coefficient_text(v, false); }

}  // namespace

// Gives a sign and two places for sizes below 100: 5 becomes "+.5", -12 stays "-12", and 1 becomes
// "+.." where a bare sign is wanted, otherwise "+.1". Zero is not dropped but written "+.0", so
// callers must keep it out.
std::string aligned_coefficient_text(int v, bool bare_unit_sign) {
  const std::string sign = v < 0 ? "-" : "+";
  const int size = std::abs(v);
  if (bare_unit_sign && size == 1) return sign + "..";
  if (size >= 10) return sign + std::to_string(size);
  return sign + "." + std::to_string(size);
}

// Turns a column text into the one to type: ".3x2-..x+12" becomes "3x2-x+12".
std::string without_fillers(const std::string& text) {
  std::string out;
  for (const char ch : text)
    if (ch != '.') out += ch;
  return out;
}

std::string strip_plus(const std::string& text) { return shell::strip_leading_plus(text); }

// For 3, -1, 12 and the letter x the result is ".3x2-..x+12". Only the plus is stripped in front;
// the filler stays, so the first digit keeps its column.
std::string aligned_trinomial_text(const Trinomial& t, const std::string& L) {
  // The constant keeps its digit; only the letter terms may be a bare sign.
  return strip_plus(aligned_coefficient_text(t.a, true) + L + "2" + aligned_coefficient_text(t.b, true) + L +
                    aligned_coefficient_text(t.c, false));
}

// ---- Lesson 1 ------------------------------------------------------------

SimplifyProblem make_simplify_problem(int glyph, int e1, int e2, const std::array<int, 7>& c,
                                      const std::array<int, 7>& order, LetterTable letters) {
  SimplifyProblem p;
  p.glyph = glyph;
  p.L = letter_at(letters, glyph);
  p.e1 = e1;
  p.e2 = e2;
  p.c = c;
  p.order = order;
  p.s1 = c[1] + c[2];
  p.s2 = c[3] + c[4];
  p.s3 = c[5] + c[6];
  // The terms come in pairs of like terms: 1 and 2 with e1, 3 and 4 with e2, 5 and 6 with the bare
  // letter. The sums s1, s2 and s3 rely on this pairing.
  const std::array<int, 7> exponent_of_term{0, e1, e1, e2, e2, 1, 1};
  std::array<std::string, 7> terms{};
  for (std::size_t i = 1; i <= 6; ++i) terms[i] = term_text(c[i], p.L, exponent_of_term[i]);
  std::string shuffled;
  std::string grouped;
  for (std::size_t i = 1; i <= 6; ++i) {
    // order[i] is the number of the term that goes in place i. Terms bring their own signs, so
    // they are simply joined and only a plus at the very front is removed.
    shuffled += terms[static_cast<std::size_t>(order[i])];
    grouped += terms[i];
  }
  p.problem_text = strip_plus(shuffled);
  p.grouped_text = strip_plus(grouped);
  p.answer_text = strip_plus(term_text(p.s1, p.L, e1) + term_text(p.s2, p.L, e2) + term_text(p.s3, p.L, 1));
  return p;
}

SimplifyProblem draw_simplify_problem(course::Random& random, int glyph, LetterTable letters) {
  for (;;) {
    const int u = random_from_one(random, 7);
    // Turns 1 and 2 into 3 and 4, so e1 runs from 3 to 7 and there is room for a smaller exponent
    // above 1.
    const int e1 = u < 3 ? u + 2 : u;
    const int w = random_from_one(random, u);
    int e2 = w == 1 ? 3 : w;
    // After this step e2 is at least 2 and below e1, which puts the grouped terms and the answer
    // in descending order. For example, u = 7 and w = 7 give 7 and 6, while u = 1 gives 3 and 2.
    if (e2 == e1) e2 = e1 - 1;
    std::array<int, 7> c{};
    for (std::size_t i = 1; i <= 6; ++i) {
      // Size and sign are drawn in separate statements because C++ does not fix which operand of a
      // product is evaluated first, and a swap would change the problems of a seed.
      const int size = random_from_one(random, 8);
      c[i] = size * random_sign_factor(random);
    }
    const std::vector<int> shuffled = shell::shuffle_numbers(random, 6);
    std::array<int, 7> order{};
    for (std::size_t i = 1; i <= 6; ++i) order[i] = shuffled[i - 1];
    SimplifyProblem p = make_simplify_problem(glyph, e1, e2, c, order, letters);
    // One or two sums may be 0 and just shorten the answer; only when all three are 0, which would
    // leave it empty, are the numbers drawn again.
    if (p.s1 != 0 || p.s2 != 0 || p.s3 != 0) return p;
  }
}

// ---- Lesson 2 ------------------------------------------------------------

CombineProblem make_combine_problem(int glyph, const std::array<int, 7>& c, int w, LetterTable letters) {
  CombineProblem p;
  p.glyph = glyph;
  p.L = letter_at(letters, glyph);
  p.c = c;
  p.w = w;
  p.operation = w % 2 == 1 ? Operation::subtract : Operation::add;
  p.P[1] = {c[1], c[2], c[3]};
  p.P[2] = {c[4], c[5], c[6]};
  // The sum of the drawn trinomials. It is the answer when adding and the top line when
  // subtracting.
  p.P[3] = {c[1] + c[4], c[2] + c[5], c[3] + c[6]};
  p.P[4] = {-c[4], -c[5], -c[6]};
  for (std::size_t i = 1; i <= 4; ++i) p.P_text[i] = aligned_trinomial_text(p.P[i], p.L);
  if (p.operation == Operation::add) {
    p.top = p.P_text[1];
    p.bottom = p.P_text[2];
    p.answer = p.P_text[3];
  } else {
    // Subtraction runs the addition backwards: sum minus second gives the first. With 5 and -3
    // drawn for a column, the top is 2, the bottom -3 and the answer 5, reached after the sign
    // change as 2 + 3.
    p.top = p.P_text[3];
    p.bottom = p.P_text[2];
    p.changed_bottom = p.P_text[4];
    p.answer = p.P_text[1];
  }
  const char* op = p.operation == Operation::add ? "+" : "-";
  p.problem_text = "(" + p.top + ")" + op + "(" + p.bottom + ")";
  p.answer_text = without_fillers(p.answer);
  return p;
}

CombineProblem draw_combine_problem(course::Random& random, int glyph, LetterTable letters) {
  std::array<int, 7> c{};
  for (;;) {
    for (std::size_t i = 1; i <= 6; ++i) {
      const int size = random_from_one(random, 7) + 2;
      c[i] = size * random_sign_factor(random);
    }
    // Any column adding up to 0 brings a new draw, since the aligned text would show it as "+.0".
    // A sum of 1 or -1 passes and is written as a bare sign on a letter term.
    if (c[1] + c[4] != 0 && c[2] + c[5] != 0 && c[3] + c[6] != 0) break;
  }
  // Odd values mean subtraction, so it comes up in 4 of 7 cases.
  const int w = random_from_one(random, 7);
  return make_combine_problem(glyph, c, w, letters);
}

// ---- Lesson 3 ------------------------------------------------------------

std::string partial_caption(std::string_view pattern, const MultiplyProblem& p, int partial) {
  // With x, 3 and -5, product 1 is captioned with "x" and "x+3", product 2 with "-5" and "x+3".
  const std::string multiplier = partial == 1 ? p.L : signed_text(p.b);
  return course::format_message(pattern, {multiplier, p.L + signed_text(p.a)});
}

// For x, 3 and -5 the sum is -2 and the product -15: the aligned partial products are "x2+.3x" and
// "-.5x-15", the aligned answer is "x2-.2x-15" and the typed one "x2-2x-15".
MultiplyProblem make_multiply_problem(int glyph, int a, int b, LetterTable letters) {
  MultiplyProblem p;
  p.glyph = glyph;
  p.L = letter_at(letters, glyph);
  p.a = a;
  p.b = b;
  p.s = a + b;
  p.c = a * b;
  const std::string& L = p.L;
  p.first_factor = L + aligned_number(a);
  p.second_factor = L + aligned_number(b);
  p.problem_text = "(" + p.first_factor + ")*(" + p.second_factor + ")";
  p.first_partial_aligned = L + "2" + aligned_number(a) + L;
  p.first_partial_text = L + "2" + signed_text(a) + L;
  p.second_partial_aligned = aligned_number(b) + L + aligned_number(p.c);
  p.second_partial_text = signed_text(b) + L + signed_text(p.c);
  p.product_aligned = L + "2" + aligned_number(p.s) + L + aligned_number(p.c);
  p.product_text = L + "2" + signed_text(p.s) + L + signed_text(p.c);
  // The captions read L, a and b from p, so they are built after those are set. They use the
  // pattern untranslated.
  p.first_caption = partial_caption(partial_caption_pattern, p, 1);
  p.second_caption = partial_caption(partial_caption_pattern, p, 2);
  return p;
}

MultiplyProblem draw_multiply_problem(course::Random& random, int glyph, LetterTable letters) {
  for (;;) {
    const int a_size = random_from_one(random, 6) + 1;
    const int a = a_size * random_sign_factor(random);
    const int b_size = random_from_one(random, 6) + 1;
    const int b = b_size * random_sign_factor(random);
    // Redraws when the sum is 0, 1 or -1, as with 5 and -4, because the middle term needs a number
    // of at least 2 in size.
    if (std::abs(a + b) >= 2) return make_multiply_problem(glyph, a, b, letters);
  }
}

// ---- Lesson 4 ------------------------------------------------------------

DegreeProblem make_degree_problem(int first_glyph, const std::array<int, 4>& e, int coefficient, LetterTable letters) {
  DegreeProblem p;
  p.e = e;
  p.coefficient = coefficient;
  p.degree = e[1] + e[2] + e[3];
  p.monomial_text = plain_text(coefficient);
  for (std::size_t i = 1; i <= 3; ++i) {
    // The three letters are neighbours in the table, so it must reach as far as first_glyph + 2.
    p.glyphs[i] = first_glyph + static_cast<int>(i) - 1;
    p.L[i] = letter_at(letters, p.glyphs[i]);
    p.monomial_text += p.L[i] + (e[i] > 1 ? plain_text(e[i]) : "");
  }
  p.degree_text = plain_text(p.degree);
  // Exponents of 1 are left out of the monomial but written in the sum: -5 with 2, 1, 3 on x, y, z
  // gives "-5x2yz3" and "2+1+3=6".
  p.sum_text = plain_text(e[1]) + "+" + plain_text(e[2]) + "+" + plain_text(e[3]) + "=" + p.degree_text;
  return p;
}

DegreeProblem draw_degree_problem(course::Random& random, int glyph, LetterTable letters) {
  std::array<int, 4> e{};
  for (std::size_t i = 1; i <= 3; ++i) e[i] = random_from_one(random, 6);
  // The size runs from 3 to 8, so the monomial always shows a number in front of its letters.
  const int size = random_from_one(random, 6) + 2;
  const int coefficient = size * random_sign_factor(random);
  return make_degree_problem(glyph, e, coefficient, letters);
}

}  // namespace polynomials
