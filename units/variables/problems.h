// The problems of the Variables unit: what the generator draws for each
// lesson and every text a lesson shows or expects. Pure data and pure
// functions over a random source, kept apart from the drawing so that the
// rules (ranges, signs, coefficient texts, the answers) can be checked
// directly.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "shared/random.h"
#include "shell/problem_building.h"

namespace variables {

// The fifteen problem letters, indexed by glyph number 1..15 (index 0
// unused), as the shared state carries them.
using LetterTable = std::span<const std::string, 16>;

// Plain text of a whole number (no leading blank): 7, -3, 0; signed text:
// "+" in front of zero and positive numbers: +7, +0, -3; a coefficient in
// front of a letter: its signed text, but 1 and -1 are the bare sign ("+",
// "-"). A zero coefficient has no text of its own; see term_text.
using shell::coefficient_text;
using shell::plain_text;
using shell::signed_text;
// The coefficient text of v followed by the letter, or "" when v is 0
// (the term is left out).
std::string term_text(int v, const std::string& letter);

// Lesson 1, "Combining Like Terms": six terms over three letters that
// follow each other in the letter table, combined pair by pair.
struct CombiningProblem {
  std::array<int, 7> c{};        // c1..c6: non-zero, -8..8 (index 0 unused)
  std::array<int, 4> s{};        // s1..s3: c1 + c2, c3 + c4, c5 + c6
  int t = 0;                     // the letters are table entries t + 1..t + 3 (t in 1..11)
  std::array<std::string, 4> L;  // L1..L3
  std::array<int, 4> glyph{};    // glyph numbers of L1..L3
  std::array<std::string, 7> terms;  // term i = coefficient text of ci, L((i + 1) div 2)
  std::array<int, 6> order{};        // the shuffled order of the terms in the problem
  std::string problem_text;
  std::string grouped_text;
  std::string answer_text;
};

// Lesson 2, "Simplifying Expressions": k·L and m(p + q·L) in either order.
struct SimplifyingProblem {
  int k = 0;  // 2..10
  int m = 0;  // ±2..10
  int p = 0;  // ±2..10
  int q = 0;  // ±2..10
  int glyph = 0;  // 2..15
  std::string L;
  bool kFirst = true;
  int combined = 0;     // k + m·q, the coefficient of the answer
  std::string m_text;   // signed m, as the multiplying message names it
  std::string problem_text;      // e.g. 5x+3(4+2x)
  std::string distributed_text;  // e.g. 5x+3(4)+3(2x)
  std::string multiplied_text;   // e.g. 5x+12+6x
  std::string answer_text;       // e.g. 11x+12
};

// Lesson 3, "Evaluating Expressions": a1·L + a3 at L = a2.
struct EvaluatingProblem {
  int a1 = 0, a2 = 0, a3 = 0;  // non-zero, -9..9
  int glyph = 0;               // 2..10 (c to q)
  std::string L;
  int product = 0;             // a1·a2
  int value = 0;               // a1·a2 + a3
  std::string a1_text, a2_text;  // plain
  std::string a3_text;           // plain, with "+" in front when a3 > 0
  std::string product_text, value_text;
  std::string expression_text;   // e.g. 3x+5
  std::string substitution_text; // e.g. x=-2
  std::string substituted_text;  // e.g. 3(-2)+5
};

// One row of the phrase table: the phrase as a message, {1} the constant
// and {2} the letter; the form (in which order its pieces turn into the
// expression) and the operator number (1 "+", 2 "-", 3 none, 4 "/").
struct Phrase {
  std::string_view pattern;
  int form;
  int op;
};
inline constexpr int phrase_count = 15;
// Rows 1..15 (index 0 unused).
extern const std::array<Phrase, phrase_count + 1> phrase_table;
// Operator texts by operator number 1..4 (index 0 unused).
extern const std::array<const char*, 5> operator_texts;

// Lesson 4, "Writing Expressions": an English phrase written as an
// expression, e.g. "The sum of 7 and x" as 7+x.
struct WritingProblem {
  int glyph = 0;  // 2..15
  std::string L;
  int k = 0;      // 2..19
  std::string k_text;
  int row = 0;    // 1..15
  int form = 0;
  int op = 0;
  std::string op_text;
  std::array<std::string, 5> pieces;  // 1..4: the words and values of the sentence in order
  std::string sentence;               // in English, as the trace reads it
  std::string expected;
  std::string alternative;  // equals expected where the row names no other
};

// A phrase with its values in place, and its four pieces 1..4 (index 0
// unused) that lesson 4 underlines: a phrase that begins with a value is
// value, words, value, what follows (usually ""); any other is words,
// value, words, value (and what follows).
struct WritingSentence {
  std::string text;
  std::array<std::string, 5> pieces;
};
WritingSentence writing_sentence(std::string_view pattern, const std::string& constant, const std::string& letter);

// One step of lesson 4's guided writing: the part of the sentence that is
// underlined and the piece of the expression written for it.
struct WritingStep {
  int underline_x = 0;      // start of the underline
  int underline_width = 0;  // its width in pixels
  std::string piece;        // what is written (or typed) for it
  // Where the piece starts: at `x`, or right after what was written last
  // when right_after.
  bool right_after = false;
  int x = 0;
};
// Where lesson 4 builds the expression in modes 1 and 2.
inline constexpr int writing_pen_x = 130;
// The column where the sentence starts when centred on row 7.
int sentence_column(const std::string& sentence);
// The steps of a problem in mode 1 or 2 (the constant underline of form 3
// is 2 pixels wider than its text in mode 1, 1 in mode 2).
std::vector<WritingStep> writing_steps(const WritingProblem& problem, int mode);
// The same for the problem's phrase in another language, built with
// writing_sentence from the translated row of the phrase table.
std::vector<WritingStep> writing_steps(const WritingProblem& problem, const WritingSentence& sentence, int mode);

// Builders from chosen numbers (the generators draw the numbers and call
// these; tests call them with worked examples).
// `order` lists the terms 1..6 in the order of the problem text.
CombiningProblem make_combining_problem(const std::array<int, 6>& c, int t, const std::array<int, 6>& order,
                                        LetterTable letters);
SimplifyingProblem make_simplifying_problem(int k, int m, int p, int q, int glyph, bool kFirst, LetterTable letters);
EvaluatingProblem make_evaluating_problem(int a1, int a2, int a3, int glyph, LetterTable letters);
WritingProblem make_writing_problem(int row, int k, int glyph, LetterTable letters);

// The generators: a fresh random problem of each lesson.
// Draws again when all three pairs cancel: the answer text would be empty
// and no typed answer could ever match it.
CombiningProblem draw_combining_problem(course::Random& random, LetterTable letters);
SimplifyingProblem draw_simplifying_problem(course::Random& random, LetterTable letters);
EvaluatingProblem draw_evaluating_problem(course::Random& random, LetterTable letters);
WritingProblem draw_writing_problem(course::Random& random, LetterTable letters);

}  // namespace variables
