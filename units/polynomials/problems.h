// The problems of the Polynomials unit: what the generator draws for each
// lesson and every text a lesson shows or expects. Pure data and pure
// functions over a random source, kept apart from the drawing so that the
// rules (ranges, signs, texts, alignment) can be checked directly.
//
// Texts follow the unit's formula conventions: a digit right after a letter
// is its exponent (x2 is x squared; an exponent of 1 is not written), and
// "." is an invisible filler that lines polynomials up in columns when they
// are written vertically. Aligned texts keep their fillers; the texts a
// student types never contain one.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shared/random.h"
#include "shell/problem_building.h"

namespace polynomials {

// The fifteen problem letters, indexed by glyph number 1..15 (index 0
// unused), as the shared state carries them.
using LetterTable = std::span<const std::string, 16>;

// The problem letter is drawn from the first thirteen (b to v), so that the
// degree lesson finds two more letters after it.
inline constexpr int letter_choices = 13;

// Lesson 1, "Simplify Polynomials": six terms, two of each of L^e1, L^e2
// and L, shuffled; the answer combines them in descending order.
struct SimplifyProblem {
  int glyph = 0;  // L's index in the letter table, 1..13
  std::string L;
  int e1 = 0, e2 = 0;  // 2 <= e2 < e1 <= 7
  // Coefficients 1..6 (index 0 unused): c1, c2 of L^e1, c3, c4 of L^e2,
  // c5, c6 of L; non-zero, -8..8.
  std::array<int, 7> c{};
  int s1 = 0, s2 = 0, s3 = 0;  // c1 + c2, c3 + c4, c5 + c6
  std::array<int, 7> order{};  // the shuffled order of the six terms (index 0 unused)
  std::string problem_text;    // the terms in shuffled order, e.g. 4x2-x5+5x+3x5-6x2+2x
  std::string grouped_text;    // the terms in order 1..6, e.g. 3x5-x5+4x2-6x2+2x+5x
  std::string answer_text;     // the combined terms, zero sums left out, e.g. 2x5-2x2+7x
};

// A trinomial a·L² + b·L + c.
struct Trinomial {
  int a = 0, b = 0, c = 0;
};

enum class Operation { add, subtract };

// Lesson 2, "Combining Polynomials": add or subtract two trinomials in
// columns. P1 + P2 = P3 and P4 = -P2; adding shows P1 + P2 = P3,
// subtracting shows P3 - P2 = P1 (worked as P3 + P4).
struct CombineProblem {
  int glyph = 0;
  std::string L;
  std::array<int, 7> c{};  // c1..c6, magnitudes 3..9 (index 0 unused)
  int w = 0;               // 1..7; odd means subtract
  Operation operation = Operation::add;
  std::array<Trinomial, 5> P{};          // P1..P4 (index 0 unused)
  std::array<std::string, 5> P_text{};   // their aligned texts, e.g. .5x2-.3x+12
  std::string top, bottom, changed_bottom, answer;  // aligned texts chosen from P_text
  std::string problem_text;  // (top)+(bottom) or (top)-(bottom), as drawn across
  std::string answer_text;   // the answer as typed: the aligned answer without fillers
};

// Lesson 3, "Multiplying Polynomials": (L + a)(L + b) in columns with two
// partial products.
struct MultiplyProblem {
  int glyph = 0;
  std::string L;
  int a = 0, b = 0;  // 2 <= |a|, |b| <= 7
  int s = 0;         // a + b, |s| >= 2
  int c = 0;         // a·b
  std::string first_factor, second_factor;  // aligned, e.g. x+.3, x+.4
  std::string problem_text;                 // (x+.3)*(x+.4), as drawn across
  std::string first_partial_aligned, first_partial_text;    // x2+.3x, x2+3x
  std::string second_partial_aligned, second_partial_text;  // +.4x+12, +4x+12
  std::string product_aligned, product_text;                // x2+.7x+12, x2+7x+12
  std::string first_caption, second_caption;  // Multiply (x)(x+3), Multiply (+4)(x+3)
};

// Lesson 4, "Degree of a Monomial": the sum of the exponents of three
// letters that follow each other in the letter table.
struct DegreeProblem {
  std::array<int, 4> glyphs{};        // L1..L3 (index 0 unused)
  std::array<std::string, 4> L{};
  std::array<int, 4> e{};             // e1..e3, each 1..6
  int coefficient = 0;                // 3..8 in size
  int degree = 0;                     // e1 + e2 + e3
  std::string monomial_text;          // e.g. -5dfg2 (an exponent of 1 not written)
  std::string sum_text;               // e.g. 3+1+2=6 (every exponent written)
  std::string degree_text;            // e.g. 6
};

// ---- Texts ---------------------------------------------------------------
// Plain text of a whole number: 7, -3, 0; signed text: "+" in front of
// zero and positive numbers: +7, +0, -3; lesson 1's coefficient: the
// signed text, with 1 and -1 as the bare sign.
using shell::coefficient_text;
using shell::plain_text;
using shell::signed_text;
// The aligned coefficient, three characters: the sign and two digit places,
// a filler in the first place for one digit (+.7, -12); with
// `bare_unit_sign`, 1 and -1 are the bare sign filled out (+.., -..).
std::string aligned_coefficient_text(int v, bool bare_unit_sign);
// The text without its fillers.
std::string without_fillers(const std::string& text);
// One leading "+" removed.
std::string strip_plus(const std::string& text);
// Lesson 2's aligned text of a·L² + b·L + c, leading "+" removed.
std::string aligned_trinomial_text(const Trinomial& t, const std::string& L);

// ---- Builders from chosen numbers (the generators draw the numbers and
// call these; tests call them with worked examples) ------------------------
// `order` is the shuffled order of the six terms (order[1..6]).
SimplifyProblem make_simplify_problem(int glyph, int e1, int e2, const std::array<int, 7>& c,
                                      const std::array<int, 7>& order, LetterTable letters);
CombineProblem make_combine_problem(int glyph, const std::array<int, 7>& c, int w, LetterTable letters);
// The caption of partial product 1 (by L) or 2 (by b): `pattern` with the
// multiplier in {1} and the first factor in {2}, e.g. Multiply (+4)(x+3).
inline constexpr std::string_view partial_caption_pattern = N_("Multiply ({1})({2})");
std::string partial_caption(std::string_view pattern, const MultiplyProblem& p, int partial);
MultiplyProblem make_multiply_problem(int glyph, int a, int b, LetterTable letters);
DegreeProblem make_degree_problem(int first_glyph, const std::array<int, 4>& e, int coefficient, LetterTable letters);

// ---- Generators: a fresh random problem of each lesson, given the letter
// the unit drew (glyph 1..13) -------------------------------------------------
// Draws again when all three sums are 0: the answer would be empty and no
// typed answer could match it. A single zero sum is left out of the answer.
SimplifyProblem draw_simplify_problem(course::Random& random, int glyph, LetterTable letters);
// Draws again until no coefficient of P1 + P2 is 0.
CombineProblem draw_combine_problem(course::Random& random, int glyph, LetterTable letters);
// Draws again until |a + b| >= 2.
MultiplyProblem draw_multiply_problem(course::Random& random, int glyph, LetterTable letters);
DegreeProblem draw_degree_problem(course::Random& random, int glyph, LetterTable letters);

}  // namespace polynomials
