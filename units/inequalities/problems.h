// The problems of the Inequalities unit: the record the generator fills
// before every problem and every text a lesson shows or expects. Pure data
// and pure functions over a random source, kept apart from the drawing so
// that the rules (redraws, signs, texts, boundaries) can be checked directly.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "shared/messages.h"
#include "shared/random.h"

namespace inequalities {

// The fifteen problem letters, indexed by glyph number 1..15 (index 0
// unused), as the shared state carries them.
using LetterTable = std::span<const std::string, 16>;

// The problem record. The arrays count from 1 (index 0 unused) and keep
// the course's names: N1..N10 the operands, T1..T10 their number texts,
// P1..P9 the display and answer strings. Their roles per lesson:
//   lessons 1-3  N1 the solution boundary, N2 the coefficient, N3 the
//                constant, N4 the right side, N6 = -N3, N7 = N1 * N2;
//                lesson 3 also N8 the right side c, N9 = -c - N3 and
//                N10 = N9 / N2, the boundary of the second case;
//   lesson 4     N1 the weekly amount, N2 the rate, N3 the extra, N4 the
//                total, N5 the answer.
struct Problem {
  int lesson = 0;
  std::array<float, 11> N{};
  std::array<std::string, 11> T{};
  std::string letter;  // the problem's variable letter
  int glyph = 0;       // its index in variable_letters
  std::array<std::string, 10> P{};
  int posed_sign_1 = 0;
  int solution_sign_1 = 0;
  int posed_sign_2 = 0;
  int solution_sign_2 = 0;
  float boundary_1 = 0;
  float boundary_2 = 0;
  int fraction_flag = 0;
  std::string fraction_note;  // in English, as the trace names it
  // Lesson 4.
  std::string story_name;
  int word_problem_kind = 0;  // 1 rental, 2 wage
  int word_sign = 0;          // 1 ">" for a wage, 2 "<" for a rental
  std::string unit_word;      // "cameras" or "miles", in English as the trace names it
  std::string story_text;     // in English, as the trace names it
};

// One simple inequality as drawn: N1 (the solution boundary), N2 (the
// coefficient) and N3 (the constant) as signed digits, and the posed sign.
struct LinearDraw {
  int n1 = 0;
  int n2 = 0;
  int n3 = 0;
  int posed_sign = 1;
};

// The draw k = random_from_one(9) picks letter k + 1 (c, d, f, ... q).
inline constexpr int letter_glyph(int k) { return k + 1; }

// Builders from chosen numbers; the generator draws the numbers and calls
// them, tests call them with worked examples.
// Lesson 1 (a coefficient of 1 or -1 is the generator's to reject).
Problem make_solving_problem(const LinearDraw& draw, int glyph, LetterTable letters);
// Lesson 2: inequality 1 and inequality 2.
Problem make_combining_problem(const LinearDraw& first, const LinearDraw& second, int glyph, LetterTable letters);
// Lesson 3: |N2 x + N3| (posed sign) N1 N2 + N3; nothing when the draw is
// one the generator rejects (negative coefficient or right side, or a second
// boundary beyond 11 in size).
std::optional<Problem> make_absolute_value_problem(const LinearDraw& draw, int glyph, LetterTable letters);
// Lesson 4 from its draws: the name 1..5, the weekly amount 1..8 (140 to
// 175 dollars), the rate 1..8 (4 to 18 dollars or cents) and m 1..8
// (2 to 9 cameras, or 200 to 900 miles).
Problem make_word_problem(int name_draw, int weekly_draw, int rate_draw, int m);

// The story of a lesson 4 problem in `language` (screen text).
std::string story_text(course::Language language, const Problem& p);

// random_from_one(limit) as a function, so that tests can script the draws.
using Dice = std::function<int(int limit)>;
Dice course_dice(course::Random& random);

// A fresh problem of `lesson` (1..4), drawn in the course's order:
// N1, N2, N3 as signed digits (magnitude, then sign), the letter, the
// posed sign; drawn again from N1 whenever the lesson rejects the draw.
Problem generate_problem(int lesson, const Dice& random_from_one, LetterTable letters);

// The texts of a whole number of cents as the course prints a dollar
// amount below one: no leading zero, no trailing zero (4 -> ".04", 10 -> ".1").
std::string cents_text(int cents);

}  // namespace inequalities
