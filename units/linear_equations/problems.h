// The problems of the Linear Equations unit: what the generator draws for
// each lesson and every text a lesson shows or expects. Pure data and pure
// functions over a random source, kept apart from the drawing so that the
// rules (ranges, signs, texts, the solution) can be checked directly.
#pragma once

#include <array>
#include <span>
#include <string>

#include "shared/messages.h"
#include "shared/random.h"
#include "shell/problem_building.h"

namespace linear_equations {

// The fifteen problem letters, indexed by glyph number 1..15 (index 0
// unused), as the shared state carries them.
using LetterTable = std::span<const std::string, 16>;

// Lesson 1: a·L + c = a·b + c, solved by L = b.
struct SolvingProblem {
  int a = 0;      // 2..9
  int b = 0;      // ±1..9, the solution
  int c = 0;      // ±1..9
  int glyph = 0;  // 2..10
  std::string letter;
  std::string left_side;      // a L c "=", e.g. 3k+5=
  std::string right_side;     // plain a·b + c, e.g. -1
  std::string c_text;         // c with its sign, e.g. +5
  std::string minus_c_text;   // -c with its sign, e.g. -5
  std::string a_letter_text;  // a L, e.g. 3k
  std::string ab_text;        // plain a·b, e.g. -6
  std::string b_text;         // plain b, e.g. -2
  std::string a_text;         // plain a
  std::string equation() const { return left_side + right_side; }
};

// Lesson 2: B·x + D(E + C·x) = R (variant 1) or D(E + C·x) + B·x = R
// (variant 2), solved by x = A.
struct SimplifyingProblem {
  int A = 0, B = 0, C = 0, D = 0, E = 0;
  int F = 0, G = 0, H = 0, R = 0, J = 0, K = 0;
  int variant = 1;
  int glyph = 0;
  std::string letter;
  // Number texts after the leading "+" of some was removed (see the generator).
  std::string A_text, B_text, C_text, D_text, E_text, F_text, G_text, H_text, R_text, J_text, K_text;
  std::string equation;     // e.g. 5k+3(4-2k)=19
  std::string distributed;  // e.g. 5k+3(4)+3(-2k)=19
  std::string multiplied;   // e.g. 5k+12-6k=19
  std::string moved;        // e.g. -1k=19-12
  std::string combined;     // e.g. -1k=7
  std::string solution;     // e.g. k=-7
};

// One of the four points of the graphing lesson, with its pixel position on
// the grid (origin at (225, 101), 20 pixels an x unit, 4 a y unit).
struct GraphPoint {
  int x = 0;
  int y = 0;
  int pixel_x() const { return 20 * x + 225; }
  int pixel_y() const { return 101 - 4 * y; }
};

// Lesson 3: y = m·x + b; points 1..4 at x = -3, 0, 3, 1 (index 0 unused).
struct GraphingProblem {
  int m = 0;
  int b = 0;
  std::array<GraphPoint, 5> points{};
  std::string equation;  // e.g. y=3x-4
};

// One row of the phrase table: the sentence as a message, {1} the
// constant, {2} the letter and {3} the value; an order code (1: letter
// first in the equation) and an operator code (1 "+", 2 "-", 3
// juxtaposition, 4 "/").
struct Phrase {
  const char* sentence;
  int order;
  int op;
};
inline constexpr int phrase_count = 15;
// Rows 1..15 (index 0 unused).
extern const std::array<Phrase, phrase_count + 1> phrase_table;
// Operator symbols by operator code 1..4 (index 0 unused).
extern const std::array<const char*, 5> operator_symbols;

// Lesson 4: a sentence such as "The product of 12 and k is -60." to turn
// into the equation 12k=-60 with the solution k=-5.
struct WordProblem {
  int phrase = 0;  // 1..15
  int C = 0;       // 2..19
  int X = 0;       // ±2..10, the solution
  int V = 0;       // C op X
  int glyph = 0;
  std::string letter;
  std::string X_text;
  std::string sentence;  // in English, as the trace names the problem
  std::string equation;
  std::string solution;
};

// Plain text of a whole number (no leading blank): 7, -3, 0; signed text:
// "+" in front of zero and positive numbers: +7, +0, -3.
using shell::plain_text;
using shell::signed_text;

// Builders from chosen numbers (the generators draw the numbers and call
// these; tests call them with the worked examples).
SolvingProblem make_solving_problem(int a, int b, int c, int glyph, LetterTable letters);
SimplifyingProblem make_simplifying_problem(int A, int B, int C, int D, int E, int variant, int glyph,
                                            LetterTable letters);
GraphingProblem make_graphing_problem(int m, int b);
WordProblem make_word_problem(int phrase, int C, int X, int glyph, LetterTable letters);

// The problem's sentence in `language` (screen text).
std::string word_sentence(course::Language language, const WordProblem& p);

// The generators: a fresh random problem of each lesson.
SolvingProblem draw_solving_problem(course::Random& random, LetterTable letters);
// The longest step the lesson can centre in its lower panel: a formula
// centred on x = 160 starts at 160 - 6 * length, and the panel's inside
// begins at x = 27.
inline constexpr std::size_t max_step_length = 22;
// Whether every step of the problem is short enough for its panel.
bool steps_fit_the_panel(const SimplifyingProblem& p);
// Intentionally never returns a problem whose combined coefficient H is 0:
// such an equation holds for every value (or none), so the lesson's
// division step and its expected solution would be meaningless. Nor one
// with a step too long for the panel (one draw in a few hundred): the
// expanded step of the largest numbers would run over the panel's frame.
SimplifyingProblem draw_simplifying_problem(course::Random& random, LetterTable letters);
GraphingProblem draw_graphing_problem(course::Random& random);
WordProblem draw_word_problem(course::Random& random, LetterTable letters);

}  // namespace linear_equations
