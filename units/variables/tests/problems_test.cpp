// The Variables unit's problem builders on worked examples, and every
// generator over many thousands of draws read back with an evaluator of
// its own (tests/expression_reader.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "units/variables/problems.h"
#include "units/variables/tests/expression_reader.h"

namespace variables {
namespace {

using testing::evaluate;

// Letters stand in alphabetical order from index 1, so a larger index also means a later letter,
// and the order checks below rely on that. Neighbours here are neighbours in the table, not in the
// alphabet: f follows d, which is why t = 1 gives the letters c, d and f.
const std::array<std::string, 16> letter_table{"",  "b", "c", "d", "f", "g", "j", "k",
                                               "n", "p", "q", "s", "t", "v", "x", "z"};
const LetterTable letters(letter_table);
// Positions in letter_table, handed to the builders as the glyph number; reordering the table
// means changing both.
constexpr int glyph_of_c = 2;
constexpr int glyph_of_x = 14;

int table_index(char letter) {
  // A letter outside the table gives 0, the value the answer's order check starts from, so an
  // unknown letter fails that check too.
  for (int i = 1; i <= 15; ++i)
    if (letter_table[static_cast<std::size_t>(i)][0] == letter) return i;
  return 0;
}

// ---- Coefficient texts ---------------------------------------------------

TEST(CoefficientText, OneIsTheBareSignAndZeroIsLeftOut) {
  struct Case {
    int v;
    const char* coefficient;
    const char* term;
  };
  const Case cases[] = {{1, "+", "+x"}, {-1, "-", "-x"}, {5, "+5", "+5x"}, {-5, "-5", "-5x"},
                        {16, "+16", "+16x"}, {0, "+0", ""}};
  for (const Case& c : cases) {
    // The zero row tests term_text alone, which leaves the term out; its "+0" is not compared with
    // anything.
    if (c.v != 0) {
      EXPECT_EQ(coefficient_text(c.v), c.coefficient) << c.v;
    }
    EXPECT_EQ(term_text(c.v, "x"), c.term) << c.v;
  }
}

// ---- Lesson 1 --------------------------------------------------------------

TEST(CombiningProblem, NamedCases) {
  // c holds the six coefficients, two for each letter in turn, and order names the term shown at
  // each place. With order {6, 3, 1, 5, 4, 2} the problem opens with term 6, 7f, then term 3, -5d,
  // then term 1, 3c, while the grouped text stays in term order 1 to 6.
  struct Case {
    const char* name;
    std::array<int, 6> c;
    std::array<int, 6> order;
    const char* problem;
    const char* grouped;
    const char* answer;
  };
  const Case cases[] = {
      {"worked example", {3, 2, -5, 1, -4, 7}, {1, 2, 3, 4, 5, 6}, "3c+2c-5d+d-4f+7f", "3c+2c-5d+d-4f+7f",
       "5c-4d+3f"},
      {"a cancelled pair leaves its letter out", {4, -4, 2, 3, 1, 1}, {1, 2, 3, 4, 5, 6}, "4c-4c+2d+3d+f+f",
       "4c-4c+2d+3d+f+f", "5d+2f"},
      {"sums of 1 and -1 are bare letters", {2, -1, 3, -4, 1, 1}, {1, 2, 3, 4, 5, 6}, "2c-c+3d-4d+f+f",
       "2c-c+3d-4d+f+f", "c-d+2f"},
      {"a sum of 1 inside the text is +d", {-3, 1, -2, 3, 5, 3}, {1, 2, 3, 4, 5, 6}, "-3c+c-2d+3d+5f+3f",
       "-3c+c-2d+3d+5f+3f", "-2c+d+8f"},
      {"a mixed problem keeps table order in the answer", {3, 2, -5, 1, -4, 7}, {6, 3, 1, 5, 4, 2},
       "7f-5d+3c-4f+d+2c", "3c+2c-5d+d-4f+7f", "5c-4d+3f"},
      {"first pair cancelled, the answer starts with the second", {-8, 8, -1, -1, 8, 8}, {1, 2, 3, 4, 5, 6},
       "-8c+8c-d-d+8f+8f", "-8c+8c-d-d+8f+8f", "-2d+16f"},
  };
  // Each answer coefficient is the sum of one pair: {3, 2, -5, 1, -4, 7} gives 3+2 = 5, -5+1 = -4
  // and -4+7 = 3, hence 5c-4d+3f.
  for (const Case& c : cases) {
    const CombiningProblem p = make_combining_problem(c.c, 1, c.order, letters);
    EXPECT_EQ(p.problem_text, c.problem) << c.name;
    EXPECT_EQ(p.grouped_text, c.grouped) << c.name;
    EXPECT_EQ(p.answer_text, c.answer) << c.name;
  }
}

// The builder accepts pairs that all sum to 0 (4-4, 2-2, -1+1) and then has no term left to write.
// Avoiding such a problem is the generator's duty, so both are tested here.
TEST(CombiningProblem, AllThreePairsCancelledGiveAnEmptyAnswerThatIsNeverDrawn) {
  const CombiningProblem cancelled = make_combining_problem({4, -4, 2, -2, -1, 1}, 1, {1, 2, 3, 4, 5, 6}, letters);
  EXPECT_EQ(cancelled.answer_text, "");
  // The generator draws again instead; over many seeds it never hands out one.
  course::Random random(7);
  for (int draw = 0; draw < 20000; ++draw) ASSERT_FALSE(draw_combining_problem(random, letters).answer_text.empty());
}

// Random values for the letters; never 0, so that a left-out or doubled
// term changes the value.
std::map<char, double> letter_values(course::Random& random, const std::string& names) {
  std::map<char, double> values;
  for (const char ch : names) values[ch] = 1 + std::floor(random.next_unit() * 97) * (random.next_unit() < 0.5 ? -1 : 1);
  return values;
}

// Meaning and form are checked apart: the evaluator shows that the three texts agree in value, and
// the character scans show that the answer is fully combined, which equal values alone would not
// reveal, since 2c+3c equals 5c.
TEST(CombiningProblem, EveryDrawnAnswerEqualsTheProblemAndIsWrittenInLowestForm) {
  course::Random random(11);
  // The letter values come from a second generator, so changing the number of trials leaves the
  // sequence of drawn problems as it was.
  course::Random values_random(12);
  for (int draw = 0; draw < 20000; ++draw) {
    const CombiningProblem p = draw_combining_problem(random, letters);
    SCOPED_TRACE(p.problem_text + " -> " + p.answer_text);
    ASSERT_GE(p.t, 1);
    ASSERT_LE(p.t, 11);
    // The record's coefficients are read from index 1 to 6, unlike the array given to the builder,
    // which starts at 0.
    for (std::size_t i = 1; i <= 6; ++i) {
      ASSERT_NE(p.c[i], 0);
      ASSERT_LE(std::abs(p.c[i]), 8);
    }
    // The three letters must be consecutive table entries, for example c, d, f at 2, 3, 4. Joined
    // in one string they also serve as the list of letters that need a value.
    const std::string names = p.L[1] + p.L[2] + p.L[3];
    ASSERT_EQ(table_index(names[1]), table_index(names[0]) + 1);
    ASSERT_EQ(table_index(names[2]), table_index(names[0]) + 2);
    ASSERT_FALSE(p.answer_text.empty());
    // Two different expressions can agree by chance for one set of values; they would have to do
    // so in three sets to pass.
    for (int trial = 0; trial < 3; ++trial) {
      const auto values = letter_values(values_random, names);
      ASSERT_DOUBLE_EQ(evaluate(p.answer_text, values), evaluate(p.problem_text, values));
      ASSERT_DOUBLE_EQ(evaluate(p.grouped_text, values), evaluate(p.problem_text, values));
    }
    // Each letter once, in table order; no "1" or "0" standing before a
    // letter as its whole coefficient; no leading "+".
    ASSERT_NE(p.answer_text.front(), '+');
    // Starting at 0 and demanding a strict rise rejects a repeated letter as well as one out of
    // order: in "2c+3c" the second c has index 2 again, which is not greater than 2.
    int last_index = 0;
    for (std::size_t i = 0; i < p.answer_text.size(); ++i) {
      const char ch = p.answer_text[i];
      if (!std::islower(static_cast<unsigned char>(ch))) continue;
      ASSERT_GT(table_index(ch), last_index);
      last_index = table_index(ch);
      // A 1 or 0 before a letter is allowed only as the last digit of a longer number. "10c"
      // passes because another digit precedes the 0, while "1c" and "+1c" fail.
      if (i > 0 && (p.answer_text[i - 1] == '1' || p.answer_text[i - 1] == '0')) {
        ASSERT_TRUE(i > 1 && std::isdigit(static_cast<unsigned char>(p.answer_text[i - 2])));
      }
    }
    // The problem holds the six terms of the grouped text, in some order.
    const auto signed_chars = [](std::string text) {
      // The first term is written without its "+", so the sign is put back before sorting.
      // Otherwise "7f-5d" and "-5d+7f" would differ by one "+" although they hold the same terms.
      // Sorting compares characters, not whole terms; that each coefficient stays with its letter
      // rests on the value checks above.
      if (text.front() != '-') text.insert(0, "+");
      std::sort(text.begin(), text.end());
      return text;
    };
    ASSERT_EQ(signed_chars(p.problem_text), signed_chars(p.grouped_text));
  }
}

// ---- Lesson 2 --------------------------------------------------------------

TEST(SimplifyingProblem, NamedCases) {
  // The problem is kx+m(p+qx), with kx moved behind the parentheses when kFirst is false. The
  // answer's coefficient is k+mq and its constant mp: for 5, 3, 4, 2 that is 5+6 = 11 and 12, and
  // for 2, -2, -5, 3 it is 2-6 = -4 and 10.
  struct Case {
    const char* name;
    int k, m, p, q;
    bool kFirst;
    const char* problem;
    const char* distributed;
    const char* multiplied;
    const char* answer;
  };
  const Case cases[] = {
      {"worked example", 5, 3, 4, 2, true, "5x+3(4+2x)", "5x+3(4)+3(2x)", "5x+12+6x", "11x+12"},
      {"free term last, negative q", 5, 3, 4, -2, false, "3(4-2x)+5x", "3(4)+3(-2x)+5x", "12-6x+5x", "-x+12"},
      {"combined coefficient 1", 7, 3, 4, -2, true, "7x+3(4-2x)", "7x+3(4)+3(-2x)", "7x+12-6x", "x+12"},
      {"combined coefficient 0 leaves the constant", 6, 3, 4, -2, true, "6x+3(4-2x)", "6x+3(4)+3(-2x)",
       "6x+12-6x", "12"},
      {"negative multiplier", 5, -3, 4, 2, true, "5x-3(4+2x)", "5x-3(4)-3(2x)", "5x-12-6x", "-x-12"},
      {"negative constant, free term last", 2, -2, -5, 3, false, "-2(-5+3x)+2x", "-2(-5)-2(3x)+2x", "10-6x+2x",
       "-4x+10"},
  };
  for (const Case& c : cases) {
    const SimplifyingProblem s = make_simplifying_problem(c.k, c.m, c.p, c.q, glyph_of_x, c.kFirst, letters);
    EXPECT_EQ(s.problem_text, c.problem) << c.name;
    EXPECT_EQ(s.distributed_text, c.distributed) << c.name;
    EXPECT_EQ(s.multiplied_text, c.multiplied) << c.name;
    EXPECT_EQ(s.answer_text, c.answer) << c.name;
  }
}

TEST(SimplifyingProblem, EveryDrawnStepEqualsTheProblem) {
  course::Random random(21);
  course::Random values_random(22);
  // Counted for the share tested after the loop. With 20000 draws one standard deviation of that
  // share is about 0.0033, so the tolerance of 0.02 is some six of them.
  int k_first = 0;
  for (int draw = 0; draw < 20000; ++draw) {
    const SimplifyingProblem s = draw_simplifying_problem(random, letters);
    SCOPED_TRACE(s.problem_text + " -> " + s.answer_text);
    ASSERT_GE(s.k, 2);
    ASSERT_LE(s.k, 10);
    // As neither m nor p can be 0, the constant mp is never 0 and the answer always has a
    // constant, which the last two checks of the loop count on.
    for (const int v : {s.m, s.p, s.q}) {
      ASSERT_GE(std::abs(v), 2);
      ASSERT_LE(std::abs(v), 10);
    }
    ASSERT_GE(s.glyph, 2);
    ASSERT_LE(s.glyph, 15);
    k_first += s.kFirst ? 1 : 0;
    ASSERT_FALSE(s.answer_text.empty());
    for (int trial = 0; trial < 3; ++trial) {
      const auto values = letter_values(values_random, s.L);
      const double problem = evaluate(s.problem_text, values);
      ASSERT_DOUBLE_EQ(evaluate(s.distributed_text, values), problem);
      ASSERT_DOUBLE_EQ(evaluate(s.multiplied_text, values), problem);
      ASSERT_DOUBLE_EQ(evaluate(s.answer_text, values), problem);
    }
    // The variable term first, the constant last.
    const auto letter_at = s.answer_text.find(s.L);
    // When k+mq is 0, as in 6x+3(4-2x), the answer is the constant alone and has no letter to
    // place. Otherwise the search for a sign starts at 1 to pass over a leading minus: in "-x+12"
    // the letter is at 1 and the next sign at 2.
    if (letter_at != std::string::npos) {
      ASSERT_LT(letter_at, s.answer_text.find_first_of("+-", 1));
    }
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(s.answer_text.back())));
  }
  // kFirst has probability 2/3.
  EXPECT_NEAR(k_first / 20000.0, 2.0 / 3.0, 0.02);
}

// ---- Lesson 3 --------------------------------------------------------------

TEST(EvaluatingProblem, NamedCases) {
  // The expression is a1 times the letter plus a3, taken where the letter equals a2: 3(-2) = -6,
  // then -6+5 = -1. Unlike the answers of lessons 1 and 2, the expression keeps a coefficient of
  // 1, as "1c+5".
  struct Case {
    const char* name;
    int a1, a2, a3;
    const char* expression;
    const char* substitution;
    const char* substituted;
    int product, value;
  };
  const Case cases[] = {
      {"worked example", 3, -2, 5, "3c+5", "c=-2", "3(-2)+5", -6, -1},
      {"coefficient 1 is written", 1, 4, 5, "1c+5", "c=4", "1(4)+5", 4, 9},
      {"negative coefficient and constant", -3, 2, -5, "-3c-5", "c=2", "-3(2)-5", -6, -11},
      {"value 0", 2, 3, -6, "2c-6", "c=3", "2(3)-6", 6, 0},
  };
  for (const Case& c : cases) {
    const EvaluatingProblem e = make_evaluating_problem(c.a1, c.a2, c.a3, glyph_of_c, letters);
    EXPECT_EQ(e.expression_text, c.expression) << c.name;
    EXPECT_EQ(e.substitution_text, c.substitution) << c.name;
    EXPECT_EQ(e.substituted_text, c.substituted) << c.name;
    EXPECT_EQ(e.product, c.product) << c.name;
    EXPECT_EQ(e.value, c.value) << c.name;
  }
}

TEST(EvaluatingProblem, EveryDrawnValueIsTheExpressionAtTheGivenValue) {
  course::Random random(31);
  // Collected so that the final comparison works both ways: each of the nine letters, table
  // positions 2 to 10, has to turn up, and no other may.
  std::set<std::string> letters_seen;
  for (int draw = 0; draw < 20000; ++draw) {
    const EvaluatingProblem e = draw_evaluating_problem(random, letters);
    SCOPED_TRACE(e.expression_text + " at " + e.substitution_text);
    for (const int v : {e.a1, e.a2, e.a3}) {
      ASSERT_NE(v, 0);
      ASSERT_LE(std::abs(v), 9);
    }
    letters_seen.insert(e.L);
    const std::map<char, double> at{{e.L[0], static_cast<double>(e.a2)}};
    ASSERT_DOUBLE_EQ(evaluate(e.expression_text, at), e.a1 * e.a2 + e.a3);
    // The map is empty because the substituted text must already hold the number in place of the
    // letter.
    ASSERT_DOUBLE_EQ(evaluate(e.substituted_text, {}), e.a1 * e.a2 + e.a3);
    // std::stoi accepts a leading "+" and stops quietly at the first character that is not a
    // digit, so the search for stray characters further down is needed beside it.
    ASSERT_EQ(std::stoi(e.value_text), e.a1 * e.a2 + e.a3);
    ASSERT_EQ(std::stoi(e.product_text), e.a1 * e.a2);
    ASSERT_EQ(e.substitution_text, e.L + "=" + std::to_string(e.a2));
    // Typed without letters and without "+".
    ASSERT_EQ(e.value_text.find_first_of("+abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  }
  EXPECT_EQ(letters_seen, (std::set<std::string>{"c", "d", "f", "g", "j", "k", "n", "p", "q"}));
}

// ---- Lesson 4 --------------------------------------------------------------

// The phrase's meaning read from its English words, as a formula over the
// constant and the letter.
std::string meaning_of(const std::string& sentence) {
  // These four forms name the operation first and join the operands with "and", and the operands
  // keep their order: "The quotient of 19 and x" becomes "19/x". A product is written with
  // parentheses, as "7(x)".
  const std::pair<const char*, const char*> openings[] = {
      {"The sum of ", "+"}, {"The difference between ", "-"}, {"The product of ", "*"}, {"The quotient of ", "/"}};
  for (const auto& [opening, op] : openings) {
    const std::string start = opening;
    if (sentence.rfind(start, 0) != 0) continue;
    const std::string rest = sentence.substr(start.size());
    const auto and_at = rest.find(" and ");
    // The 5 is the length of " and " with both blanks.
    const std::string a = rest.substr(0, and_at), b = rest.substr(and_at + 5);
    return std::string(op) == "*" ? a + "(" + b + ")" : a + op + b;
  }
  // The 11 is the length of "The number ", so "The number x decreased by 7" is read as "x
  // decreased by 7".
  const std::string body = sentence.rfind("The number ", 0) == 0 ? sentence.substr(11) : sentence;
  struct Link {
    const char* words;
    const char* formula;  // A and B stand for the words before and after
  };
  // "less than" and "subtracted from" turn the operands round: "7 less than x" means x-7, so their
  // formula is B-A.
  const Link links[] = {{" decreased by ", "A-B"}, {" increased by ", "A+B"}, {" multiplied by ", "A(B)"},
                        {" divided by ", "A/B"},   {" less than ", "B-A"},    {" subtracted from ", "B-A"}};
  for (const Link& link : links) {
    const auto at = body.find(link.words);
    if (at == std::string::npos) continue;
    const std::string a = body.substr(0, at), b = body.substr(at + std::string(link.words).size());
    std::string out;
    // Only the formula's own characters are tested for A and B; the inserted words are not scanned
    // again. "A(B)" with x and 12 gives "x(12)".
    for (const char* ch = link.formula; *ch; ++ch) out += *ch == 'A' ? a : *ch == 'B' ? b : std::string(1, *ch);
    return out;
  }
  // No known wording matched; the caller asserts that the meaning is not empty, so a new kind of
  // phrase fails there until it is added above.
  return "";
}

// The alternative differs from the expected text only in the sums, rows 1, 9 and 10, where the
// operands may be swapped. In the other rows listed here both texts are the same.
TEST(WritingProblem, NamedRows) {
  struct Case {
    int row;
    int k;
    const char* sentence;
    const char* expected;
    const char* alternative;
  };
  const Case cases[] = {
      {1, 7, "The sum of 7 and x", "7+x", "x+7"},
      {2, 7, "7 less than x", "x-7", "x-7"},
      {3, 12, "12 subtracted from x", "x-12", "x-12"},
      {5, 7, "The difference between 7 and x", "7-x", "7-x"},
      {6, 7, "The product of 7 and x", "7x", "7x"},
      {7, 19, "The quotient of 19 and x", "19/x", "19/x"},
      {8, 7, "The number x decreased by 7", "x-7", "x-7"},
      {9, 7, "The number x increased by 7", "7+x", "x+7"},
      {10, 2, "The number x increased by 2", "2+x", "x+2"},
      {11, 7, "7 decreased by x", "7-x", "7-x"},
      {12, 7, "7 multiplied by x", "7x", "7x"},
      {13, 7, "7 divided by x", "7/x", "7/x"},
      {14, 7, "The number 7 multiplied by x", "7x", "7x"},
      {15, 12, "The number x multiplied by 12", "12x", "12x"},
  };
  for (const Case& c : cases) {
    const WritingProblem w = make_writing_problem(c.row, c.k, glyph_of_x, letters);
    EXPECT_EQ(w.sentence, c.sentence) << "row " << c.row;
    EXPECT_EQ(w.expected, c.expected) << "row " << c.row;
    EXPECT_EQ(w.alternative, c.alternative) << "row " << c.row;
  }
}

// The phrase is read by meaning_of, independently of the unit's own phrase table, so a row whose
// words and expression disagree shows up as a difference in value.
TEST(WritingProblem, EveryDrawnExpressionMeansThePhrase) {
  course::Random random(41);
  course::Random values_random(42);
  std::set<int> rows_seen;
  for (int draw = 0; draw < 20000; ++draw) {
    const WritingProblem w = draw_writing_problem(random, letters);
    SCOPED_TRACE(w.sentence + " -> " + w.expected);
    ASSERT_GE(w.k, 2);
    ASSERT_LE(w.k, 19);
    ASSERT_GE(w.glyph, 2);
    ASSERT_LE(w.glyph, 15);
    rows_seen.insert(w.row);
    const std::string meaning = meaning_of(w.sentence);
    ASSERT_FALSE(meaning.empty());
    for (int trial = 0; trial < 3; ++trial) {
      const auto values = letter_values(values_random, w.L);
      ASSERT_DOUBLE_EQ(evaluate(w.expected, values), evaluate(meaning, values));
      ASSERT_DOUBLE_EQ(evaluate(w.alternative, values), evaluate(meaning, values));
    }
    ASSERT_EQ(w.alternative.size(), w.expected.size());
    // What modes 1 and 2 build, step by step, means the phrase too.
    for (const int mode : {1, 2}) {
      const auto steps = writing_steps(w, mode);
      // Steps come in the order they are carried out, not in reading order, and the map sorts them
      // by position. For "12 less than x" the piece "-12" is placed at 130 and then "x" at 114,
      // which reads "x-12". A right_after step carries no position of its own and takes the one
      // kept in next.
      std::map<int, std::string> at_x;  // the built expression by where its pieces start
      int next = 0;
      for (const WritingStep& step : steps) {
        const int x = step.right_after ? next : step.x;
        at_x[x] = step.piece;
        next = x + 1000;  // any place right of this piece
      }
      std::string built;
      for (const auto& [x, piece] : at_x) built += piece;
      const auto values = letter_values(values_random, w.L);
      ASSERT_DOUBLE_EQ(evaluate(built, values), evaluate(meaning, values)) << built;
    }
  }
  EXPECT_EQ(rows_seen.size(), 15u);
}

TEST(WritingSteps, UnderlinesAndPlacesByForm) {
  // Each expected step lists the underline's start and width, the piece, right_after and x. Widths
  // follow the words at 8 a character: "The sum of 7" has 12 characters, so 96, and the next
  // underline begins at 80+96+4 = 180.
  struct Case {
    const char* name;
    int row, k, mode;
    std::vector<WritingStep> steps;
  };
  const Case cases[] = {
      // "The sum of 7 and x" from column 11 (x 80): the second underline 4 further on.
      {"form 1", 1, 7, 1, {{80, 96, "7+", false, 130}, {180, 48, "x", true, 0}}},
      // "12 less than x" from x 96: the first underline without its blank, the letter's 9 wide.
      {"form 2", 2, 12, 1, {{96, 96, "-12", false, 130}, {197, 9, "x", false, 114}}},
      // "The number x decreased by 7" from x 48; the constant 2 wider in mode 1, 1 in mode 2.
      {"form 3, mode 1", 8, 7, 1, {{48, 96, "x", false, 130}, {149, 104, "-", true, 0}, {253, 10, "7", true, 0}}},
      {"form 3, mode 2", 8, 7, 2, {{48, 96, "x", false, 130}, {149, 104, "-", true, 0}, {253, 9, "7", true, 0}}},
      // "The number x multiplied by 12" from x 40: the constant ends at 130, in front of x.
      {"form 3, operator 3", 15, 12, 1, {{40, 96, "x", false, 130}, {141, 136, "12", false, 106}}},
      // "7 decreased by x" from x 88: each underline where the one before ended.
      {"form 4", 11, 7, 1, {{88, 8, "7", false, 130}, {96, 112, "-", true, 0}, {208, 8, "x", true, 0}}},
      {"form 4, operator 3", 12, 7, 1, {{88, 8, "7", false, 130}, {96, 128, "x", true, 0}}},
      {"form 1, operator 3", 6, 7, 1, {{64, 8 * 16, "7", false, 130}, {64 + 128 + 4, 48, "x", true, 0}}},
  };
  for (const Case& c : cases) {
    const auto steps = writing_steps(make_writing_problem(c.row, c.k, glyph_of_x, letters), c.mode);
    // The sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(steps.size(), c.steps.size()) << c.name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].underline_x, c.steps[i].underline_x) << c.name << " step " << i + 1;
      EXPECT_EQ(steps[i].underline_width, c.steps[i].underline_width) << c.name << " step " << i + 1;
      EXPECT_EQ(steps[i].piece, c.steps[i].piece) << c.name << " step " << i + 1;
      EXPECT_EQ(steps[i].right_after, c.steps[i].right_after) << c.name << " step " << i + 1;
      // The position is compared only for steps that carry one; the 0 in the right_after rows is
      // just filler.
      if (!steps[i].right_after) {
        EXPECT_EQ(steps[i].x, c.steps[i].x) << c.name << " step " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace variables
