// The Polynomials problems: the texts of worked examples, and every
// generator checked over many thousands of draws against a polynomial
// algebra of the test's own, which reads the texts back as polynomials.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "startup/shared_tables.h"
#include "units/polynomials/problems.h"

namespace polynomials {
namespace {

// ---- An independent polynomial algebra ------------------------------------
// A polynomial in several letters: each monomial (letter -> exponent) with
// its non-zero coefficient.
using Monomial = std::map<char, int>;
using Poly = std::map<Monomial, long>;

// Keeps the rule that no stored coefficient is zero: p[m] creates a missing monomial at 0, adds to
// it, and a sum of 0 is erased again. The tests compare polynomials as plain maps and count their
// entries, so a leftover zero entry would make equal polynomials differ. Adding 3 and then -3 for
// the same monomial leaves the empty map, which stands for zero.
void add_term(Poly& p, const Monomial& m, long coefficient) {
  p[m] += coefficient;
  if (p[m] == 0) p.erase(m);
}

Poly operator+(Poly a, const Poly& b) {
  for (const auto& [m, k] : b) add_term(a, m, k);
  return a;
}
Poly operator-(const Poly& a) {
  Poly out;
  // Writing straight into the map is enough here: the keys are already distinct, and a non-zero
  // coefficient stays non-zero when negated.
  for (const auto& [m, k] : a) out[m] = -k;
  return out;
}
Poly operator-(const Poly& a, const Poly& b) { return a + -b; }
// Multiplies each term of a by each term of b and collects the results through add_term, so cross
// terms merge or cancel. For (n+3)(n-5) the terms -5n and 3n meet under one key and become -2n.
Poly operator*(const Poly& a, const Poly& b) {
  Poly out;
  for (const auto& [ma, ka] : a)
    for (const auto& [mb, kb] : b) {
      Monomial m = ma;
      // A letter missing from ma starts at exponent 0, so a constant factor leaves the exponents
      // unchanged and equal letters add theirs.
      for (const auto& [letter, e] : mb) m[letter] += e;
      add_term(out, m, ka * kb);
    }
  return out;
}
Poly constant(long k) {
  Poly p;
  // The empty monomial is the key of a constant term. A k of 0 leaves no entry at all, the same
  // form that a cancelled sum takes.
  add_term(p, {}, k);
  return p;
}
Poly letter(char L) { return {{Monomial{{L, 1}}, 1}}; }

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_letter(char ch) { return ch >= 'a' && ch <= 'z'; }

// Reads a text of the unit as a polynomial: fillers are skipped, digits
// right after a letter are its exponent, a term without digits before its
// letters has the coefficient 1.
Poly parse(const std::string& raw) {
  // Dropping the fillers first turns "-..x2+..x-.6" into "-x2+x-6", so aligned and typed texts go
  // through the same reading loop.
  std::string text;
  for (const char ch : raw)
    if (ch != '.') text += ch;
  Poly p;
  std::size_t i = 0;
  // Each pass reads one term: an optional sign, digits, then letters with their exponents. The
  // text must be a single polynomial of signs, digits and lower-case letters; problem texts with
  // parentheses or "*" are not passed in, only their factors or lines.
  while (i < text.size()) {
    long sign = 1;
    // The index moves on only when a sign is present, so a first term without one counts as
    // positive.
    if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
    long coefficient = 0;
    bool digits = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      coefficient = coefficient * 10 + (text[i] - '0');
      digits = true;
    }
    // The flag, not the value 0, tells a missing number from a written one: "-x" reads as -1,
    // while "0x" would read as 0 and vanish in add_term.
    if (!digits) coefficient = 1;
    Monomial m;
    // Digits belong to the letter just before them, so "-5d3fg2" gives d the exponent 3, f 1 and g
    // 2. A letter written twice adds its exponents.
    while (i < text.size() && is_letter(text[i])) {
      const char L = text[i++];
      int exponent = 0;
      bool raised = false;
      for (; i < text.size() && is_digit(text[i]); ++i) {
        exponent = exponent * 10 + (text[i] - '0');
        raised = true;
      }
      m[L] += raised ? exponent : 1;
    }
    // Without this check a lone sign would pass as the constant 1 or -1.
    if (!digits && m.empty()) ADD_FAILURE() << "a term without number or letter in " << raw;
    // Like terms merge here, so "3x5-x5" reads as 2x5 and an unsimplified problem can be compared
    // directly with its answer.
    add_term(p, m, sign * coefficient);
  }
  return p;
}

// The terms of a typed text, each with its sign ("2x5", "-2x2", "+7x").
std::vector<std::string> terms_of(const std::string& text) {
  std::vector<std::string> terms;
  for (const char ch : text) {
    // The second condition opens the first term when the text has no leading sign. An empty text
    // gives an empty list.
    if ((ch == '+' || ch == '-') || terms.empty()) terms.emplace_back();
    terms.back() += ch;
  }
  return terms;
}

// The tables are filled once, on the first call, by the startup code itself, so the tests use the
// program's letters instead of a copy that could drift.
const std::array<std::string, 16>& letters() {
  static const std::array<std::string, 16> table = [] {
    course::SharedState shared;
    startup::fill_text_tables(shared);
    return shared.variable_letters;
  }();
  return table;
}
LetterTable letter_table() { return LetterTable(letters()); }

// The text with the problem letter written as "L" (no other letter is
// upper case), so that one compiled pattern serves every letter.
std::string generic(const std::string& text, char L) {
  // One character replaces one character, so the columns that the patterns check stay where they
  // were.
  std::string out = text;
  for (char& ch : out)
    if (ch == L) ch = 'L';
  return out;
}

// A coefficient of three places: the sign, then two digits, a filler and a
// digit, or (for a letter term of the combining lesson) two fillers.
const std::string place = "[+-]([0-9][0-9]|\\.[1-9]|\\.\\.)";
// Unlike place, this form has no bare sign with two fillers: a constant must show its digit, since
// "+.." is only readable in front of a letter.
const std::string number_place = "[+-]([0-9][0-9]|\\.[1-9])";
// These are indexes into letters(), so the expected texts below depend on the order of that table.
constexpr int glyph_of_x = 14;
constexpr int glyph_of_n = 8;
constexpr int draws = 20000;

// ---- Texts ----------------------------------------------------------------

TEST(CoefficientTexts, BareSignsFillersAndDigitPlaces) {
  struct Case {
    int v;
    bool bare_unit_sign;
    const char* lesson_one;
    const char* aligned;
  };
  // The flag matters only for 1 and -1: with it 1 becomes "+..", without it "+.1". Every aligned
  // text is three characters wide, whatever the value.
  const Case cases[] = {
      {1, true, "+", "+.."},   {-1, true, "-", "-.."},   {1, false, "+", "+.1"}, {-1, false, "-", "-.1"},
      {7, true, "+7", "+.7"},  {-3, false, "-3", "-.3"}, {10, true, "+10", "+10"}, {-18, true, "-18", "-18"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coefficient_text(c.v), c.lesson_one) << c.v;
    EXPECT_EQ(aligned_coefficient_text(c.v, c.bare_unit_sign), c.aligned) << c.v << " bare " << c.bare_unit_sign;
  }
}

TEST(CoefficientTexts, TrinomialsKeepTheConstantsDigit) {
  struct Case {
    const char* name;
    Trinomial t;
    const char* aligned;
  };
  // A positive first coefficient loses its "+", so ".5x2" is one character shorter than "-..x2"; a
  // caller that compares columns has to put the sign back.
  const Case cases[] = {
      {"worked example", {5, -3, 12}, ".5x2-.3x+12"},
      {"-1 on x", {5, -1, 4}, ".5x2-..x+.4"},
      {"-1 on x squared, 1 on x", {-1, 1, -6}, "-..x2+..x-.6"},
      {"constant 1", {3, 4, 1}, ".3x2+.4x+.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(aligned_trinomial_text(c.t, "x"), c.aligned) << c.name;
  EXPECT_EQ(without_fillers("-..x2+..x-.6"), "-x2+x-6");
}

// ---- Lesson 1 ---------------------------------------------------------------

TEST(SimplifyProblem, WorkedExamplesAndTheirAnswers) {
  struct Case {
    const char* name;
    std::array<int, 7> c;
    const char* grouped;
    const char* answer;
  };
  // Index 0 of c is unused; pairs 1-2, 3-4 and 5-6 belong to the high, middle and first powers. In
  // the worked example 3-1=2, 4-6=-2 and 2+5=7 give "2x5-2x2+7x".
  const Case cases[] = {
      {"worked example", {0, 3, -1, 4, -6, 2, 5}, "3x5-x5+4x2-6x2+2x+5x", "2x5-2x2+7x"},
      {"sums of 1 and -1 are bare signs", {0, 3, -2, -4, 3, 1, 1}, "3x5-2x5-4x2+3x2+x+x", "x5-x2+2x"},
      {"a zero sum is left out", {0, 3, -1, 4, -4, 2, 5}, "3x5-x5+4x2-4x2+2x+5x", "2x5+7x"},
      {"a leading zero sum leaves no plus", {0, 3, -3, 4, 5, -2, -5}, "3x5-3x5+4x2+5x2-2x-5x", "9x2-7x"},
      {"only the last term left", {0, 3, -3, 4, -4, -1, -1}, "3x5-3x5+4x2-4x2-x-x", "-2x"},
  };
  // The identity order leaves the terms in place, which is why problem_text must equal
  // grouped_text in these cases.
  const std::array<int, 7> in_order{0, 1, 2, 3, 4, 5, 6};
  for (const Case& c : cases) {
    const SimplifyProblem p = make_simplify_problem(glyph_of_x, 5, 2, c.c, in_order, letter_table());
    EXPECT_EQ(p.grouped_text, c.grouped) << c.name;
    EXPECT_EQ(p.problem_text, c.grouped) << c.name;
    EXPECT_EQ(p.answer_text, c.answer) << c.name;
  }
  // Entries 1 to 6 name the term shown at each place: term 3 comes first, so 4x2 loses its "+",
  // then term 2, -x5, and so on.
  const std::array<int, 7> shuffled{0, 3, 2, 6, 1, 5, 4};
  const SimplifyProblem p = make_simplify_problem(glyph_of_x, 5, 2, cases[0].c, shuffled, letter_table());
  EXPECT_EQ(p.problem_text, "4x2-x5+5x+3x5+2x-6x2");
}

TEST(SimplifyProblem, EveryDrawAgreesWithThePolynomialAlgebra) {
  course::Random random(1601);
  // These are searched in one term at a time, which is what the anchors rely on. "11L" does not
  // match the first, because its leading 1 is followed by another digit.
  const std::regex unit_coefficient("^[+-]?1L"), exponent_one("L1$"), exponent_zero("L0");
  int single_zero_sums = 0;
  for (int draw = 0; draw < draws; ++draw) {
    const int glyph = 1 + draw % letter_choices;
    const SimplifyProblem p = draw_simplify_problem(random, glyph, letter_table());
    const char L = p.L[0];
    SCOPED_TRACE(p.problem_text);
    // e2 below e1 and both above 1 keep the three powers distinct, so the three sums built below
    // cannot merge with each other.
    ASSERT_TRUE(p.e1 >= 3 && p.e1 <= 7 && p.e2 >= 2 && p.e2 < p.e1);
    for (std::size_t i = 1; i <= 6; ++i) ASSERT_TRUE(p.c[i] != 0 && std::abs(p.c[i]) <= 8);

    const Poly problem = parse(p.problem_text);
    Poly expected;
    const Monomial high{{L, p.e1}}, middle{{L, p.e2}}, low{{L, 1}};
    // The expectation comes from the drawn numbers, not from any text. A zero sum leaves no entry,
    // so expected.size() is also the number of terms the answer may show.
    add_term(expected, high, p.c[1] + p.c[2]);
    add_term(expected, middle, p.c[3] + p.c[4]);
    add_term(expected, low, p.c[5] + p.c[6]);
    ASSERT_EQ(problem, expected);
    ASSERT_EQ(parse(p.grouped_text), expected);
    ASSERT_EQ(parse(p.answer_text), expected);
    ASSERT_FALSE(p.answer_text.empty()) << "no answer may be empty";

    // The answer in its one written form: descending exponents, no
    // coefficient 1, no exponent 1, no zero term, no leading "+".
    ASSERT_NE(p.answer_text.front(), '+');
    const std::vector<std::string> terms = terms_of(p.answer_text);
    ASSERT_EQ(terms.size(), expected.size());
    // Any start above 7, the largest exponent allowed above, lets the first term pass the strictly
    // descending check.
    int previous_exponent = 99;
    for (const std::string& term : terms) {
      const Poly one = parse(term);
      ASSERT_EQ(one.size(), 1u);
      // at() throws when the term lacks the problem's letter, so a stray constant or wrong letter
      // also fails the test.
      const int exponent = one.begin()->first.at(L);
      ASSERT_LT(exponent, previous_exponent);
      previous_exponent = exponent;
      const std::string g = generic(term, L);
      ASSERT_FALSE(std::regex_search(g, unit_coefficient)) << term;
      ASSERT_FALSE(std::regex_search(g, exponent_one)) << term;
      ASSERT_FALSE(std::regex_search(g, exponent_zero)) << term;
    }
    // Three sums are possible, so two remaining terms mean that exactly one of them was zero.
    if (expected.size() == 2) ++single_zero_sums;
  }
  EXPECT_GT(single_zero_sums, 0) << "a single zero sum stays possible and is left out";
}

// ---- Lesson 2 ---------------------------------------------------------------

// The aligned trinomial with its leading "+" put back follows one template:
// three places for each coefficient (sign, then two digits or a filler and
// a digit, or two fillers for the bare sign of a letter term), so the
// letters and signs of every line stand in the same character columns.
bool lines_up(const std::string& aligned, char L) {
  // For example ".5x2-.3x+.9" is matched as "+.5L2-.3L+.9". The pattern is static so that it is
  // compiled once and not for every draw.
  static const std::regex trinomial(place + "L2" + place + "L" + number_place);
  // front() needs a non-empty text. Only a missing "+" has to be restored, since a leading "-" is
  // always written.
  const std::string full = aligned.front() == '-' ? aligned : "+" + aligned;
  return std::regex_match(generic(full, L), trinomial);
}

TEST(CombineProblem, AddingAndSubtractingChooseTheirLines) {
  // Adding puts entries 1 to 3 on top and 4 to 6 below: 5-4=1, -3+4=1 and 9+3=12 give "x2+x+12".
  const std::array<int, 7> c{0, 5, -3, 9, -4, 4, 3};
  const CombineProblem add = make_combine_problem(glyph_of_x, c, 2, letter_table());
  EXPECT_EQ(add.operation, Operation::add);
  EXPECT_EQ(add.top, ".5x2-.3x+.9");
  EXPECT_EQ(add.bottom, "-.4x2+.4x+.3");
  EXPECT_EQ(add.answer, "..x2+..x+12");
  EXPECT_EQ(add.answer_text, "x2+x+12");
  EXPECT_EQ(add.problem_text, "(.5x2-.3x+.9)+(-.4x2+.4x+.3)");

  // Subtracting works backwards: entries 1 to 3 are the answer, 4 to 6 the bottom line, and the
  // top is their sum, 5-6=-1, -3+4=1 and 9+3=12. Taking the bottom away then gives back 5x2-3x+9.
  const std::array<int, 7> d{0, 5, -3, 9, -6, 4, 3};
  const CombineProblem sub = make_combine_problem(glyph_of_x, d, 7, letter_table());
  EXPECT_EQ(sub.operation, Operation::subtract);
  EXPECT_EQ(sub.top, "-..x2+..x+12");
  EXPECT_EQ(sub.bottom, "-.6x2+.4x+.3");
  EXPECT_EQ(sub.changed_bottom, ".6x2-.4x-.3");
  EXPECT_EQ(sub.answer, ".5x2-.3x+.9");
  EXPECT_EQ(sub.answer_text, "5x2-3x+9");
  EXPECT_EQ(sub.problem_text, "(-..x2+..x+12)-(-.6x2+.4x+.3)");
}

TEST(CombineProblem, EveryDrawAgreesWithThePolynomialAlgebraAndLinesUp) {
  course::Random random(1602);
  const std::regex unit_coefficient("(^|[+-])1L");
  // Feeds the share check after the loop. For a chance of 4/7 over 20000 draws the standard error
  // is about 0.0035, so the tolerance of 0.02 leaves ample room.
  int subtractions = 0;
  for (int draw = 0; draw < draws; ++draw) {
    const CombineProblem p = draw_combine_problem(random, 1 + draw % letter_choices, letter_table());
    const char L = p.L[0];
    SCOPED_TRACE(p.problem_text);
    // With sizes up to 9 the sum of two entries is at most 18 in size, which still fits the two
    // digit places of a column.
    for (std::size_t i = 1; i <= 6; ++i) ASSERT_TRUE(std::abs(p.c[i]) >= 3 && std::abs(p.c[i]) <= 9);
    const Poly top = parse(p.top), bottom = parse(p.bottom), answer = parse(p.answer_text);
    ASSERT_EQ(answer, parse(p.answer));
    ASSERT_EQ(p.answer_text, without_fillers(p.answer));
    ASSERT_EQ(answer.size(), 3u) << "no coefficient of the answer is 0";
    if (p.operation == Operation::add) {
      ASSERT_EQ(p.w % 2, 0);
      ASSERT_EQ(top + bottom, answer);
    } else {
      ++subtractions;
      ASSERT_EQ(p.w % 2, 1);
      ASSERT_EQ(top - bottom, answer);
      ASSERT_EQ(parse(p.changed_bottom), -bottom);
      // Checks the method the lesson teaches: adding the line with changed signs must give the
      // same result as subtracting the original.
      ASSERT_EQ(top + parse(p.changed_bottom), answer);
      ASSERT_TRUE(lines_up(p.changed_bottom, L)) << p.changed_bottom;
    }
    for (const std::string* line : {&p.top, &p.bottom, &p.answer}) ASSERT_TRUE(lines_up(*line, L)) << *line;
    ASSERT_FALSE(std::regex_search(generic(p.answer_text, L), unit_coefficient)) << p.answer_text;
    ASSERT_EQ(p.problem_text, "(" + p.top + ")" + (p.operation == Operation::add ? "+" : "-") + "(" + p.bottom + ")");
  }
  // Odd w (four chances in seven) subtracts.
  EXPECT_NEAR(static_cast<double>(subtractions) / draws, 4.0 / 7.0, 0.02);
}

// ---- Lesson 3 ---------------------------------------------------------------

TEST(MultiplyProblem, WorkedExamples) {
  // The first partial product is x times (x+3), the second is 4 times (x+3); 3x and 4x then
  // combine to 7x.
  const MultiplyProblem p = make_multiply_problem(glyph_of_x, 3, 4, letter_table());
  EXPECT_EQ(p.first_factor, "x+.3");
  EXPECT_EQ(p.second_factor, "x+.4");
  EXPECT_EQ(p.problem_text, "(x+.3)*(x+.4)");
  EXPECT_EQ(p.first_partial_aligned, "x2+.3x");
  EXPECT_EQ(p.first_partial_text, "x2+3x");
  EXPECT_EQ(p.second_partial_aligned, "+.4x+12");
  EXPECT_EQ(p.second_partial_text, "+4x+12");
  EXPECT_EQ(p.product_aligned, "x2+.7x+12");
  EXPECT_EQ(p.product_text, "x2+7x+12");
  EXPECT_EQ(p.first_caption, "Multiply (x)(x+3)");
  EXPECT_EQ(p.second_caption, "Multiply (+4)(x+3)");

  const MultiplyProblem q = make_multiply_problem(glyph_of_n, 3, -5, letter_table());
  EXPECT_EQ(q.second_partial_text, "-5n-15") << "the second partial product keeps its sign";
  EXPECT_EQ(q.product_text, "n2-2n-15");
  EXPECT_EQ(q.second_caption, "Multiply (-5)(n+3)");
}

TEST(MultiplyProblem, EveryDrawAgreesWithThePolynomialAlgebraAndLinesUp) {
  course::Random random(1603);
  // Factors of 2 to 7 in size keep the constant within 49 and the middle coefficient within 14, so
  // two digits without a leading zero are enough.
  const std::regex product_form("L2[+-][1-9][0-9]?L[+-][1-9][0-9]?");
  const std::regex first_partial("L2" + number_place + "L"), second_partial(number_place + "L" + number_place),
      product_aligned("L2" + number_place + "L" + number_place);
  for (int draw = 0; draw < draws; ++draw) {
    const MultiplyProblem p = draw_multiply_problem(random, 1 + draw % letter_choices, letter_table());
    const char L = p.L[0];
    SCOPED_TRACE(p.problem_text);
    ASSERT_TRUE(std::abs(p.a) >= 2 && std::abs(p.a) <= 7 && std::abs(p.b) >= 2 && std::abs(p.b) <= 7);
    ASSERT_GE(std::abs(p.s), 2);
    const Poly first = parse(p.first_factor), second = parse(p.second_factor);
    ASSERT_EQ(first, letter(L) + constant(p.a));
    ASSERT_EQ(second, letter(L) + constant(p.b));
    // Multiplied by the test's own algebra from the parsed factors, so the unit's product is never
    // compared with itself.
    const Poly product = first * second;
    ASSERT_EQ(parse(p.product_text), product);
    ASSERT_EQ(parse(p.product_aligned), product);
    ASSERT_EQ(parse(p.first_partial_text), letter(L) * first);
    ASSERT_EQ(parse(p.first_partial_aligned), letter(L) * first);
    ASSERT_EQ(parse(p.second_partial_text), constant(p.b) * first);
    ASSERT_EQ(parse(p.second_partial_aligned), constant(p.b) * first);
    ASSERT_EQ(parse(p.first_partial_text) + parse(p.second_partial_text), product);
    ASSERT_TRUE(std::regex_match(generic(p.product_text, L), product_form)) << p.product_text;
    ASSERT_TRUE(p.second_partial_text.front() == '+' || p.second_partial_text.front() == '-');
    for (const std::string* typed : {&p.first_partial_text, &p.second_partial_text, &p.product_text})
      ASSERT_EQ(without_fillers(*typed), *typed);
    // Columns: the second partial product starts one column right, under
    // the first one's L term; all three L terms and both constants line up.
    ASSERT_TRUE(std::regex_match(generic(p.first_partial_aligned, L), first_partial));
    ASSERT_TRUE(std::regex_match(generic(p.second_partial_aligned, L), second_partial));
    ASSERT_TRUE(std::regex_match(generic(p.product_aligned, L), product_aligned));
  }
}

// ---- Lesson 4 ---------------------------------------------------------------

TEST(DegreeProblem, WorkedExamples) {
  struct Case {
    int first_glyph;
    std::array<int, 4> e;
    int coefficient;
    const char* monomial;
    const char* sum;
  };
  // The three letters follow each other in the table from first_glyph on, and index 0 of e is
  // unused. An exponent of 1 is left out of the monomial but kept in the sum: "d3fg2" has 3+1+2=6.
  const Case cases[] = {
      {3, {0, 3, 1, 2}, -5, "-5d3fg2", "3+1+2=6"},
      {13, {0, 1, 2, 1}, 4, "4vx2z", "1+2+1=4"},
      {1, {0, 6, 6, 6}, 8, "8b6c6d6", "6+6+6=18"},
  };
  for (const Case& c : cases) {
    const DegreeProblem p = make_degree_problem(c.first_glyph, c.e, c.coefficient, letter_table());
    EXPECT_EQ(p.monomial_text, c.monomial);
    EXPECT_EQ(p.sum_text, c.sum);
  }
}

TEST(DegreeProblem, EveryDrawAgreesWithThePolynomialAlgebra) {
  course::Random random(1604);
  const std::regex sum_form("([1-6])\\+([1-6])\\+([1-6])=([0-9]+)");
  for (int draw = 0; draw < draws; ++draw) {
    const int glyph = 1 + draw % letter_choices;
    const DegreeProblem p = draw_degree_problem(random, glyph, letter_table());
    SCOPED_TRACE(p.monomial_text);
    ASSERT_TRUE(std::abs(p.coefficient) >= 3 && std::abs(p.coefficient) <= 8);
    const Poly monomial = parse(p.monomial_text);
    ASSERT_EQ(monomial.size(), 1u);
    const auto& [m, coefficient] = *monomial.begin();
    ASSERT_EQ(coefficient, p.coefficient);
    int degree = 0;
    for (std::size_t i = 1; i <= 3; ++i) {
      // The third letter sits at glyph + 2, so with 16 table entries letter_choices must not
      // exceed 13.
      ASSERT_EQ(p.L[i], letters()[static_cast<std::size_t>(glyph) + i - 1]);
      ASSERT_TRUE(p.e[i] >= 1 && p.e[i] <= 6);
      // Also proves the letters distinct: a repeated letter would have its exponents added
      // together by parse and no longer match e[i].
      ASSERT_EQ(m.at(p.L[i][0]), p.e[i]);
      degree += m.at(p.L[i][0]);
    }
    ASSERT_EQ(p.degree, degree);
    ASSERT_EQ(p.degree_text, std::to_string(degree));
    std::smatch sum;
    ASSERT_TRUE(std::regex_match(p.sum_text, sum, sum_form));
    // The sum text is checked twice: its own arithmetic must hold, and its total must equal the
    // degree counted from the parsed monomial.
    ASSERT_EQ(std::stoi(sum[1]) + std::stoi(sum[2]) + std::stoi(sum[3]), std::stoi(sum[4]));
    ASSERT_EQ(std::stoi(sum[4]), degree);
  }
}

}  // namespace
}  // namespace polynomials
