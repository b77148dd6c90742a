// The problems of the Factoring Monomials unit: the three consecutive
// problem letters, the two monomials with their product (lessons 1 to 3),
// the power (lesson 2), the coefficients of the missing factor (lesson 3)
// and the polynomial whose greatest common factor is taken (lesson 4).
// Pure data and pure functions over a random source, kept apart from the
// drawing so that ranges and texts can be checked directly.
//
// Formula strings: a monomial is its coefficient digits followed by one
// term per letter, the letter and its exponent digits ("3c3d2f5"); an
// exponent of 1 is left out. "." is never drawn and ends an exponent, so
// that a following number is drawn full size.
#pragma once

#include <array>
#include <span>
#include <string>

#include "shared/random.h"
#include "shell/problem_building.h"

namespace factoring_monomials {

// The fifteen problem letters, indexed by glyph number 1..15 (index 0
// unused), as the shared state carries them.
using LetterTable = std::span<const std::string, 16>;

// Three consecutive letters of the table, entries k+1..k+3 (index 0 unused).
struct ProblemLetters {
  int k = 0;  // 1..12, so the first letter is never b and the last set is v x z
  std::array<std::string, 4> letters{};
  std::array<int, 4> glyphs{};
  std::string joined() const { return letters[1] + letters[2] + letters[3]; }
};

// Lessons 1 to 3. Indices 1..n, index 0 unused, as the record counts them.
struct MonomialProblem {
  ProblemLetters variables;
  std::array<int, 7> exponents{};      // E1..E6, 2..6; letter i: E(2i-1) in factor 1, E(2i) in factor 2
  std::array<int, 4> exponent_sums{};  // S1..S3, 4..12
  std::array<std::string, 4> factor_1_terms{};  // F1_i
  std::array<std::string, 4> factor_2_terms{};  // F2_i
  std::array<std::string, 4> product_terms{};   // P_i
  std::string factor_1_text;
  std::string factor_2_text;
  std::string product_text;
  int problem_kind = 1;  // lesson 1: 1 multiply, 2 divide
  bool multiplies() const { return problem_kind == 1; }
  // Lesson 2 (drawn but unused in lesson 3).
  int power = 0;                              // 2..10
  std::array<std::string, 4> power_terms{};   // W_i
  std::string power_answer;
  std::string power_problem;
  // Lesson 3.
  int C1 = 0, C2 = 0, C3 = 0;  // C1, C2 2..7; C3 = C1 * C2
  std::string T1, T2, T3;
  std::string missing_factor_text;  // T1 + factor_1_text
  std::string known_factor_text;    // T2 + factor_2_text
  std::string full_product_text;    // T3 + product_text
};

// Lesson 4: N1·L^(N6+2) + N1·N2·L^(N6+1) + N1·N3·L^N6 = N1·L^N6 (L² + N2·L + N3).
struct GcfProblem {
  ProblemLetters variables;  // only the first letter, L, is used
  int N1 = 0;                // 2..16, the GCF coefficient
  int N2 = 0, N3 = 0;        // -5..5 without 0
  int N6 = 0;                // 1..6, the GCF exponent
  int N8 = 0, N9 = 0;        // N2·N1, N3·N1
  std::string T2, T3;        // N2, N3 signed; T2 only the sign for ±1
  std::string T6;            // N6, or "" for 1
  std::string T8, T9;        // N8, N9 signed
  std::string gcf_polynomial;
  std::string reduced_polynomial;
  std::string gcf_quotient;
  std::string gcf_text;
  const std::string& letter() const { return variables.letters[1]; }
};

// Plain text of a whole number (no leading blank): 7, -3, 0; "+" in front
// of zero and positive numbers: +7, +0, -3.
using shell::plain_text;
using shell::signed_text;
// A letter and its exponent; an exponent of 1 is left out.
std::string term_text(const std::string& letter, int exponent);

// Builders from chosen numbers (the generators draw the numbers and call
// these; tests call them with worked examples). `exponents` is E1..E6.
ProblemLetters make_letters(int k, LetterTable letters);
MonomialProblem make_monomial_problem(int k, const std::array<int, 6>& exponents, int kind_draw, int power,
                                      int C1, int C2, LetterTable letters);
GcfProblem make_gcf_problem(int k, int N1, int N2, int N3, int N6, LetterTable letters);

// The generators, each drawing its numbers in the order of the course:
// the letters (random_from_one(12)); for lessons 1 to 3 E1..E6
// (random_from_one(5) + 1 each) and the kind (random_from_one(5)); lessons
// 2 and 3 the power (random_from_one(9) + 1); lesson 3 C1 and C2
// (random_from_one(6) + 1 each). Lesson 4: N2 and N3 (random_from_one(5)
// times random_sign each), N1 (random_from_one(15) + 1), N6
// (random_from_one(6)).
MonomialProblem draw_monomial_problem(course::Random& random, int lesson, LetterTable letters);
GcfProblem draw_gcf_problem(course::Random& random, LetterTable letters);

}  // namespace factoring_monomials
