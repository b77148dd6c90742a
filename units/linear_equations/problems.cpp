/*
 * Builds the problems of the four lessons together with the texts their steps show. The draw
 * functions pick operands at random and hand them to the make functions, which start from the
 * chosen solution and compute the other side from it, so every answer is a whole number. Lessons 2
 * and 3 inspect the finished problem and start over when it would not suit the screen or the
 * lesson. Each draw advances the shared random source, so adding, dropping or reordering one
 * changes the problems a seed gives.
 */
#include "units/linear_equations/problems.h"

#include <cmath>
#include <cstdlib>

#include "shared/messages.h"
#include "shell/problem_building.h"

namespace linear_equations {

// Rows with "-" or a product must keep order 2, constant first: the value is computed as C - X, so
// a letter-first row would state a false equation, and a product would read k12 instead of 12k.
// Only sums can go either way.
const std::array<Phrase, phrase_count + 1> phrase_table{{
    {"", 0, 0},
    {N_("{1} more than {2} is {3}."), 2, 1},
    {N_("{2} less than {1} is {3}."), 2, 2},
    {N_("{2} subtracted from {1} is {3}."), 2, 2},
    {N_("The sum of {1} and {2} is {3}."), 1, 1},
    {N_("The difference between {1} and {2} is {3}."), 2, 2},
    {N_("The product of {1} and {2} is {3}."), 2, 3},
    {N_("The difference between {1} and {2} is {3}."), 2, 2},
    {N_("The number {1} decreased by {2} is {3}."), 2, 2},
    {N_("The number {2} increased by {1} is {3}."), 1, 1},
    {N_("{1} increased by {2} is {3}."), 2, 1},
    {N_("{1} decreased by {2} is {3}."), 2, 2},
    {N_("{1} multiplied by {2} is {3}."), 2, 3},
    {N_("{2} less than {1} is {3}."), 2, 2},
    {N_("The number {1} multiplied by {2} is {3}."), 2, 3},
    {N_("The number {2} multiplied by {1} is {3}."), 2, 3},
}};

const std::array<const char*, 5> operator_symbols{"", "+", "-", "", "/"};

namespace {

// The course's dice, drawn in the order the lessons describe so a seed
// always gives the same problems.
using shell::random_from_one;
using shell::random_from_zero;
using shell::random_sign_factor;

}  // namespace

SolvingProblem make_solving_problem(int a, int b, int c, int glyph, LetterTable letters) {
  SolvingProblem p;
  p.a = a;
  p.b = b;
  p.c = c;
  p.glyph = glyph;
  p.letter = letters[static_cast<std::size_t>(glyph)];
  p.a_text = plain_text(a);
  p.b_text = plain_text(b);
  // The sign doubles as the operator when the texts are joined: 3k and +5 make 3k+5.
  p.c_text = signed_text(c);
  p.minus_c_text = signed_text(-c);
  p.a_letter_text = p.a_text + p.letter;
  p.ab_text = plain_text(a * b);
  p.left_side = p.a_letter_text + p.c_text + "=";
  p.right_side = plain_text(a * b + c);
  return p;
}

// All four operands get a sign draw, though the first and fourth lose theirs through abs. Those
// draws still count in the random sequence.
SolvingProblem draw_solving_problem(course::Random& random, LetterTable letters) {
  std::array<int, 5> operand{};
  for (int k = 1; k <= 4; ++k) {
    const int magnitude = random_from_one(random, 9);
    operand[k] = magnitude * random_sign_factor(random);
  }
  int a = std::abs(operand[1]);
  // Avoids a coefficient of 1, which would leave nothing to divide by.
  if (a == 1) a = 2;
  return make_solving_problem(a, operand[2], operand[3], std::abs(operand[4]) + 1, letters);
}

// Works back from the solution A. With A=-7, B=5, C=-2, D=3, E=4: F=12 and G=-6 come from the
// parenthesis, H=5-6=-1, R=-35+12+42=19, and K=19-12=7, which is H times A.
SimplifyingProblem make_simplifying_problem(int A, int B, int C, int D, int E, int variant, int glyph,
                                            LetterTable letters) {
  SimplifyingProblem p;
  p.A = A;
  p.B = B;
  p.C = C;
  p.D = D;
  p.E = E;
  p.F = D * E;
  p.G = D * C;
  p.H = B + p.G;
  p.R = B * A + p.F + p.G * A;
  p.J = -p.F;
  p.K = p.R - p.F;
  p.variant = variant;
  p.glyph = glyph;
  p.letter = letters[static_cast<std::size_t>(glyph)];
  const std::string& L = p.letter;

  p.A_text = shell::strip_leading_plus(signed_text(p.A));
  p.B_text = signed_text(p.B);
  p.C_text = signed_text(p.C);
  p.D_text = signed_text(p.D);
  p.E_text = shell::strip_leading_plus(signed_text(p.E));
  p.F_text = signed_text(p.F);
  p.G_text = signed_text(p.G);
  p.H_text = shell::strip_leading_plus(signed_text(p.H));
  p.R_text = shell::strip_leading_plus(signed_text(p.R));
  p.J_text = signed_text(p.J);
  p.K_text = shell::strip_leading_plus(signed_text(p.K));
  // Whichever term opens the multiplied-out side loses its "+": B in variant 1, F in variant 2.
  // The others keep their sign, because it joins them to the term before.
  if (variant == 1) {
    p.B_text = shell::strip_leading_plus(p.B_text);
  } else {
    p.F_text = shell::strip_leading_plus(p.F_text);
  }

  const std::string term1 = p.B_text + L;
  const std::string paren = p.D_text + "(" + p.E_text + p.C_text + L + ")";
  const std::string rhs = "=" + p.R_text;
  // D is written out before each part, while C loses its "+" inside its own parenthesis: 3(4+2k)
  // becomes +3(4)+3(2k), and the first "+" is stripped once the side is assembled.
  const std::string distributed_paren =
      p.D_text + "(" + p.E_text + ")" + p.D_text + "(" + shell::strip_leading_plus(p.C_text) + L + ")";
  const std::string multiplied_paren = p.F_text + p.G_text + L;
  if (variant == 1) {
    p.equation = shell::strip_leading_plus(term1 + paren + rhs);
    p.distributed = shell::strip_leading_plus(term1 + distributed_paren + rhs);
    p.multiplied = shell::strip_leading_plus(term1 + multiplied_paren + rhs);
  } else {
    p.equation = shell::strip_leading_plus(paren + term1 + rhs);
    p.distributed = shell::strip_leading_plus(distributed_paren + term1 + rhs);
    p.multiplied = shell::strip_leading_plus(multiplied_paren + term1 + rhs);
  }
  p.moved = p.H_text + L + "=" + p.R_text + p.J_text;
  p.combined = p.H_text + L + "=" + p.K_text;
  p.solution = L + "=" + p.A_text;
  return p;
}

// For example -10(-10)-10(-10k)+10k=1200 has 26 characters, so that problem is refused.
bool steps_fit_the_panel(const SimplifyingProblem& p) {
  for (const std::string* step : {&p.equation, &p.distributed, &p.multiplied, &p.moved, &p.combined})
    if (step->size() > max_step_length) return false;
  return true;
}

SimplifyingProblem draw_simplifying_problem(course::Random& random, LetterTable letters) {
  for (;;) {
    std::array<int, 6> operand{};
    for (int k = 1; k <= 5; ++k) {
      // Magnitudes run from 2 to 10, so neither 0 nor 1 turns up as an operand.
      const int magnitude = random_from_one(random, 9) + 1;
      operand[k] = magnitude * random_sign_factor(random);
    }
    const int glyph = random_from_one(random, 13) + 1;
    const int variant = random_sign_factor(random) == -1 ? 2 : 1;
    SimplifyingProblem p = make_simplifying_problem(operand[1], std::abs(operand[2]), operand[3], operand[4],
                                                    operand[5], variant, glyph, letters);
    // H is 0 when the letter cancels, as with B=6, C=-2, D=3. A refused problem is redrawn whole,
    // letter and variant included.
    if (p.H != 0 && steps_fit_the_panel(p)) return p;
  }
}

GraphingProblem make_graphing_problem(int m, int b) {
  GraphingProblem p;
  p.m = m;
  p.b = b;
  // The order matters to the graphing lesson: points 1 and 3 are the ends of its line, points 2
  // and 4 the ones the table asks for.
  constexpr std::array<int, 5> xs{0, -3, 0, 3, 1};
  for (int i = 1; i <= 4; ++i) p.points[i] = {xs[i], m * xs[i] + b};
  p.equation = "y=" + plain_text(m) + "x" + signed_text(b);
  return p;
}

GraphingProblem draw_graphing_problem(course::Random& random) {
  for (;;) {
    int m0 = random_from_zero(random, 6);
    const int b0 = random_from_one(random, 6);
    if (m0 == 0) m0 = 2;
    const int s = random_sign_factor(random);
    // Slope and intercept take opposite signs from the one factor: 3, 4 and -1 give y=-3x+4.
    GraphingProblem p = make_graphing_problem(m0 * s, -b0 * s);
    bool too_far = false;
    for (int i = 1; i <= 4; ++i) too_far = too_far || std::abs(p.points[i].y) > 20;
    if (too_far) continue;
    if (std::abs(p.m) < 2) continue;
    // Tighter than the limit of 20 above: these bounds admit y from -17 to 16. y=5x-4 passes the
    // first test with -19 at x = -3, but its pixel 177 is refused here.
    const auto off_grid = [](const GraphPoint& point) { return point.pixel_y() < 35 || point.pixel_y() > 171; };
    if (off_grid(p.points[1]) || off_grid(p.points[3])) continue;
    return p;
  }
}

WordProblem make_word_problem(int phrase, int C, int X, int glyph, LetterTable letters) {
  WordProblem p;
  p.phrase = phrase;
  p.C = C;
  p.X = X;
  p.glyph = glyph;
  p.letter = letters[static_cast<std::size_t>(glyph)];
  const Phrase& row = phrase_table[static_cast<std::size_t>(phrase)];
  const std::string C_text = plain_text(C);
  const std::string symbol = operator_symbols[static_cast<std::size_t>(row.op)];
  // With C=12 and X=5, order 1 and "+" give k+12=17; order 2 and "-" give 12-k=7.
  const std::string expression = row.order == 1 ? p.letter + symbol + C_text : C_text + symbol + p.letter;
  switch (row.op) {
    case 1: p.V = C + X; break;
    case 2: p.V = C - X; break;
    default: p.V = C * X; break;
  }
  p.X_text = plain_text(X);
  // Has to follow the switch, since word_sentence reads the letter and V from p.
  p.sentence = word_sentence(course::Language::english, p);
  p.equation = expression + "=" + plain_text(p.V);
  p.solution = p.letter + "=" + p.X_text;
  return p;
}

std::string word_sentence(course::Language language, const WordProblem& p) {
  const Phrase& row = phrase_table[static_cast<std::size_t>(p.phrase)];
  return course::format_message(course::tr(language, row.sentence), {plain_text(p.C), p.letter, plain_text(p.V)});
}

WordProblem draw_word_problem(course::Random& random, LetterTable letters) {
  for (;;) {
    const int glyph = random_from_one(random, 14) + 1;
    const int phrase = random_from_one(random, phrase_count);
    const int C = random_from_one(random, 18) + 1;
    const int s = random_sign_factor(random);
    // Division never occurs in the table; drawn again should it ever do.
    if (phrase_table[static_cast<std::size_t>(phrase)].op == 4) continue;
    // The solution is ±2 to ±10, its sign having been drawn before its size.
    const int X = (random_from_one(random, 9) + 1) * s;
    return make_word_problem(phrase, C, X, glyph, letters);
  }
}

}  // namespace linear_equations
