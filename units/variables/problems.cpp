/*
 * Builds the numbers and every text of the four kinds of problem, without drawing anything. Each
 * draw_ function takes its numbers from the random source and hands them to the matching make_
 * function, which derives all texts and answers from them, so chosen numbers give the same result
 * as drawn ones. Terms are joined with their signs in front, and a plus at the very start is
 * stripped last. For the written phrases, writing_sentence cuts the sentence into pieces, and
 * writing_steps turns those pieces into underlines and parts of the expression. The order of the
 * random draws is part of the result: changing it changes the problems a given random sequence
 * produces.
 */
#include "units/variables/problems.h"

#include <algorithm>
#include <cstdlib>

#include "shared/messages.h"

#include "shell/problem_building.h"

namespace variables {

// {1} is the constant and {2} the letter even where the letter is named first, as in "The number
// {2} decreased by {1}". The form must fit the wording, since writing_steps relies on it to pick
// the pieces. Two wordings stand in two rows each, so they are drawn twice as often as the others.
const std::array<Phrase, phrase_count + 1> phrase_table{{
    {"", 0, 0},
    {N_("The sum of {1} and {2}"), 1, 1},
    {N_("{1} less than {2}"), 2, 2},
    {N_("{1} subtracted from {2}"), 2, 2},
    {N_("The sum of {1} and {2}"), 1, 1},
    {N_("The difference between {1} and {2}"), 1, 2},
    {N_("The product of {1} and {2}"), 1, 3},
    {N_("The quotient of {1} and {2}"), 1, 4},
    {N_("The number {2} decreased by {1}"), 3, 2},
    {N_("The number {2} increased by {1}"), 3, 1},
    {N_("The number {2} increased by {1}"), 3, 1},
    {N_("{1} decreased by {2}"), 4, 2},
    {N_("{1} multiplied by {2}"), 4, 3},
    {N_("{1} divided by {2}"), 4, 4},
    {N_("The number {1} multiplied by {2}"), 1, 3},
    {N_("The number {2} multiplied by {1}"), 3, 3},
}};

// Multiplication has an empty text because a product is written by setting the constant against
// the letter, as in 7x. Form 1 can therefore join constant, operator and letter without a special
// case.
const std::array<const char*, 5> operator_texts{"", "+", "-", "", "/"};

namespace {

using shell::random_from_one;
using shell::random_sign_factor;
using shell::strip_leading_plus;

// A signed term with magnitude range 1..n: the magnitude, then its sign.
int signed_term(course::Random& random, int n) {
  // Drawn in a statement of its own: as two operands of one multiplication, magnitude and sign
  // could be drawn in either order.
  const int magnitude = random_from_one(random, n);
  return magnitude * random_sign_factor(random);
}

// The glyph is used as an index without a range check, so callers must keep it within the table's
// 0..15.
const std::string& letter_at(LetterTable letters, int glyph) { return letters[static_cast<std::size_t>(glyph)]; }

// Underlines are 8 pixels a character of the text they lie under.
int text_width(const std::string& text) { return 8 * static_cast<int>(text.size()); }

}  // namespace

// The result keeps its sign even when positive: 3 gives +3x, 1 gives +x, -1 gives -x. Callers join
// such terms and strip the plus from the front of the whole text.
std::string term_text(int v, const std::string& letter) { return v == 0 ? "" : coefficient_text(v) + letter; }

// Terms 1 and 2 carry the first letter, 3 and 4 the second, 5 and 6 the third. With c = 3, -1, 2,
// 2, -4, 4 and letters a, b, c the sums are 2, 4 and 0, the grouped text is 3a-a+2b+2b-4c+4c and
// the answer is 2a+4b.
CombiningProblem make_combining_problem(const std::array<int, 6>& c, int t, const std::array<int, 6>& order,
                                        LetterTable letters) {
  CombiningProblem p;
  for (std::size_t i = 1; i <= 6; ++i) p.c[i] = c[i - 1];
  for (std::size_t j = 1; j <= 3; ++j) {
    p.s[j] = p.c[2 * j - 1] + p.c[2 * j];
    p.glyph[j] = t + static_cast<int>(j);
    p.L[j] = letter_at(letters, p.glyph[j]);
  }
  p.t = t;
  p.order = order;
  // (i + 1) / 2 in whole numbers turns 1..6 into 1, 1, 2, 2, 3, 3, the number of the letter.
  for (std::size_t i = 1; i <= 6; ++i) p.terms[i] = coefficient_text(p.c[i]) + p.L[(i + 1) / 2];
  std::string shuffled;
  // The order must name each of 1..6 once. A term left out or repeated would make the problem
  // disagree with the answer, which is taken from the sums.
  for (const int i : order) shuffled += p.terms[static_cast<std::size_t>(i)];
  p.problem_text = strip_leading_plus(shuffled);
  std::string grouped;
  for (std::size_t i = 1; i <= 6; ++i) grouped += p.terms[i];
  p.grouped_text = strip_leading_plus(grouped);
  // A pair that cancels drops out through term_text. If all three cancel the text is empty, which
  // draw_combining_problem tests for.
  p.answer_text = strip_leading_plus(term_text(p.s[1], p.L[1]) + term_text(p.s[2], p.L[2]) + term_text(p.s[3], p.L[3]));
  return p;
}

CombiningProblem draw_combining_problem(course::Random& random, LetterTable letters) {
  for (;;) {
    std::array<int, 6> c{};
    for (int& ci : c) ci = signed_term(random, 8);
    // At most 11, so that the third letter, t + 3, is entry 14 at the highest and stays inside the
    // table.
    const int t = random_from_one(random, 11);
    const std::vector<int> shuffled = shell::shuffle_numbers(random, 6);
    std::array<int, 6> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = shuffled[i];
    CombiningProblem p = make_combining_problem(c, t, order, letters);
    if (!p.answer_text.empty()) return p;
  }
}

// With k = 5, m = -3, p = 4, q = -2 and kFirst, the texts run 5x-3(4-2x), 5x-3(4)-3(-2x), 5x-12+6x
// and 11x-12. Without kFirst the problem reads -3(4-2x)+5x.
SimplifyingProblem make_simplifying_problem(int k, int m, int p, int q, int glyph, bool kFirst, LetterTable letters) {
  SimplifyingProblem s;
  s.k = k;
  s.m = m;
  s.p = p;
  s.q = q;
  s.glyph = glyph;
  s.L = letter_at(letters, glyph);
  s.kFirst = kFirst;
  s.combined = k + m * q;
  s.m_text = signed_text(m);
  const std::string& L = s.L;
  const std::string free_term = (kFirst ? plain_text(k) : signed_text(k)) + L;
  const std::string grouped = s.m_text + "(" + plain_text(p) + signed_text(q) + L + ")";
  const std::string products =
      s.m_text + "(" + plain_text(p) + ")" + s.m_text + "(" + strip_leading_plus(signed_text(q)) + L + ")";
  // signed_text is enough for the letter's coefficient here, since the generator's m and q give a
  // product of at least 4 in size. The combined coefficient can be 1, -1 or 0, so the answer goes
  // through term_text.
  const std::string multiplied = signed_text(m * p) + signed_text(m * q) + L;
  const auto in_order = [&](const std::string& other) { return strip_leading_plus(kFirst ? free_term + other : other + free_term); };
  s.problem_text = in_order(grouped);
  s.distributed_text = in_order(products);
  s.multiplied_text = in_order(multiplied);
  // With k = 6, m = 3 and q = -2 the letter cancels and only the constant is left. The generator's
  // m and p are never 0, so the answer is never empty.
  s.answer_text = strip_leading_plus(term_text(s.combined, L) + signed_text(m * p));
  return s;
}

SimplifyingProblem draw_simplifying_problem(course::Random& random, LetterTable letters) {
  std::array<int, 6> r{};
  for (std::size_t i = 1; i <= 5; ++i) {
    // Adding 1 moves the range to 2..10, so no factor is 1 and none shrinks to a bare sign.
    const int magnitude = random_from_one(random, 9) + 1;
    r[i] = magnitude * random_sign_factor(random);
  }
  const int glyph = random_from_one(random, 14) + 1;
  const bool kFirst = random_sign_factor(random) == 1;
  // k loses its sign, so the free term is always positive. The numbers are not passed in the order
  // drawn: q comes from r[3], before m and p.
  return make_simplifying_problem(std::abs(r[2]), r[4], r[5], r[3], glyph, kFirst, letters);
}

// With a1 = 3, a2 = -2 and a3 = 5 the product is -6, the value -1 and the substituted text
// 3(-2)+5. a3 must not be 0: it would get no sign and run into the letter.
EvaluatingProblem make_evaluating_problem(int a1, int a2, int a3, int glyph, LetterTable letters) {
  EvaluatingProblem e;
  e.a1 = a1;
  e.a2 = a2;
  e.a3 = a3;
  e.glyph = glyph;
  e.L = letter_at(letters, glyph);
  e.product = a1 * a2;
  e.value = e.product + a3;
  e.a1_text = plain_text(a1);
  e.a2_text = plain_text(a2);
  e.a3_text = a3 > 0 ? "+" + plain_text(a3) : plain_text(a3);
  e.product_text = plain_text(e.product);
  e.value_text = plain_text(e.value);
  e.expression_text = e.a1_text + e.L + e.a3_text;
  e.substitution_text = e.L + "=" + e.a2_text;
  e.substituted_text = e.a1_text + "(" + e.a2_text + ")" + e.a3_text;
  return e;
}

EvaluatingProblem draw_evaluating_problem(course::Random& random, LetterTable letters) {
  std::array<int, 5> r{};
  for (std::size_t i = 1; i <= 4; ++i) r[i] = signed_term(random, 9);
  // The fourth draw only picks the letter: its size 1..9 plus 1 gives entries 2..10.
  return make_evaluating_problem(r[1], r[2], r[3], std::abs(r[4]) + 1, letters);
}

// A row beyond the table makes at() throw instead of reading past the end.
WritingProblem make_writing_problem(int row, int k, int glyph, LetterTable letters) {
  WritingProblem w;
  w.row = row;
  w.k = k;
  w.k_text = plain_text(k);
  w.glyph = glyph;
  w.L = letter_at(letters, glyph);
  const Phrase& phrase = phrase_table.at(static_cast<std::size_t>(row));
  w.form = phrase.form;
  w.op = phrase.op;
  w.op_text = operator_texts.at(static_cast<std::size_t>(phrase.op));
  WritingSentence sentence = writing_sentence(phrase.pattern, w.k_text, w.L);
  w.sentence = std::move(sentence.text);
  w.pieces = std::move(sentence.pieces);
  const std::string& k_text = w.k_text;
  // The product is tested before the form because the constant leads whichever way the phrase
  // runs: "The number x multiplied by 7" has form 3 but expects 7x. For the rest the form decides:
  // "7 decreased by x" gives 7-x, "7 less than x" gives x-7. Only a sum may be written either way
  // round.
  if (w.op == 1) {
    w.expected = k_text + "+" + w.L;
    w.alternative = w.L + "+" + k_text;
  } else if (w.op == 3) {
    w.expected = k_text + w.L;
  } else if (w.form == 1 || w.form == 4) {
    w.expected = k_text + w.op_text + w.L;
  } else {
    w.expected = w.L + w.op_text + k_text;
  }
  if (w.alternative.empty()) w.alternative = w.expected;
  return w;
}

WritingProblem draw_writing_problem(course::Random& random, LetterTable letters) {
  const int glyph = random_from_one(random, 14) + 1;
  const int k = random_from_one(random, 18) + 1;
  const int row = random_from_one(random, 15);
  return make_writing_problem(row, k, glyph, letters);
}

WritingSentence writing_sentence(std::string_view pattern, const std::string& constant, const std::string& letter) {
  // The words before, between and after the two places, in the order the
  // phrase names its values.
  const std::size_t constant_at = pattern.find("{1}");
  const std::size_t letter_at = pattern.find("{2}");
  // A pattern lacking either place is returned unfilled with empty pieces, which keeps the substr
  // arithmetic below from working on npos.
  if (constant_at == std::string_view::npos || letter_at == std::string_view::npos) return {std::string(pattern), {}};
  const bool constant_first = constant_at < letter_at;
  const std::size_t first = std::min(constant_at, letter_at);
  const std::size_t second = std::max(constant_at, letter_at);
  const std::string& first_value = constant_first ? constant : letter;
  const std::string& second_value = constant_first ? letter : constant;
  const std::string before(pattern.substr(0, first));
  // The 3 is the length of a place such as {1}.
  const std::string between(pattern.substr(first + 3, second - first - 3));
  const std::string after(pattern.substr(second + 3));
  WritingSentence sentence;
  sentence.text = before + first_value + between + second_value + after;
  // Both shapes fill pieces 1..4, but the values land differently: "7 decreased by x" has them in
  // 1 and 3, "The sum of 7 and x" in 2 and 4. Words after the second value get piece 4 in the
  // first shape and join the value in the second.
  if (before.empty())
    sentence.pieces = {"", first_value, between, second_value, after};
  else
    sentence.pieces = {"", before, first_value, between, second_value + after};
  return sentence;
}

int sentence_column(const std::string& sentence) { return 20 - static_cast<int>(sentence.size()) / 2; }

std::vector<WritingStep> writing_steps(const WritingProblem& w, int mode) {
  return writing_steps(w, WritingSentence{w.sentence, w.pieces}, mode);
}

std::vector<WritingStep> writing_steps(const WritingProblem& w, const WritingSentence& sentence, int mode) {
  const std::array<std::string, 5>& pieces = sentence.pieces;
  // Columns count from 1 and are 8 pixels wide. "The sum of 7 and x" has 18 characters, so it
  // starts in column 11, at pixel 80.
  const int start_x = 8 * sentence_column(sentence.text) - 8;
  const std::string& k = w.k_text;
  const std::string& L = w.L;
  const std::string& op = w.op_text;
  const std::string first_two = pieces[1] + pieces[2];
  std::vector<WritingStep> steps;
  // Each underline after the first starts where the one before ended, `gap` further on.
  const auto add = [&steps, start_x](int gap, int width, std::string piece, bool right_after, int x = 0) {
    const int underline_x =
        steps.empty() ? start_x : steps.back().underline_x + steps.back().underline_width + gap;
    steps.push_back({underline_x, width, std::move(piece), right_after, x});
  };
  switch (w.form) {
    case 1:
      // For "The sum of 7 and x" the first underline runs 96 pixels from 80 and yields 7+. The
      // second starts at 80 + 96 + 4 = 180, is 48 wide and yields x.
      add(0, text_width(first_two), k + op, false, writing_pen_x);
      add(4, text_width(pieces[3] + L), L, true);
      break;
    case 2:
      // The first underline leaves out the trailing blank of " less than ".
      add(0, text_width(first_two) - 8, op + k, false, writing_pen_x);
      // The letter is written second but stands in front: 16 pixels, the advance of one letter,
      // left of the -7 already at 130, so the line reads x-7.
      add(5, 9, L, false, writing_pen_x - 16);
      break;
    case 3:
      add(0, text_width(first_two), L, false, writing_pen_x);
      if (w.op == 3) {
        // The constant goes in front of the letter at 130, with 12 pixels for each digit: 12
        // starts at 106, and the line reads 12x.
        add(5, text_width(pieces[3] + k), k, false, writing_pen_x - 12 * static_cast<int>(k.size()));
      } else {
        add(5, text_width(pieces[3]) - 8, op, true);
        add(0, text_width(k) + (mode == 2 ? 1 : 2), k, true);
      }
      break;
    case 4:
      add(0, text_width(k), k, false, writing_pen_x);
      if (w.op == 3) {
        add(0, text_width(pieces[2] + L), L, true);
      } else {
        add(0, text_width(pieces[2]), op, true);
        add(0, text_width(L), L, true);
      }
      break;
    default:
      break;
  }
  return steps;
}

}  // namespace variables
