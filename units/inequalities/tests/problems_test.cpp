// The unit's problems: worked examples give the texts the lessons show and
// expect, the redraw rules are followed through scripted draws, and many
// thousands of drawn problems of each lesson are checked against an
// independent solver working in exact fractions.
#include "units/inequalities/problems.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "units/inequalities/lessons.h"
#include "units/inequalities/number_line.h"
#include "units/inequalities/solution_set.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {
namespace {

// The position in this table is the glyph number, so the order matters: a letter draw of 6 becomes
// glyph 7, "k".
const std::array<std::string, 16> letters{"", "b", "c", "d", "f", "g", "j", "k",
                                          "n", "p", "q", "s", "t", "v", "x", "z"};
constexpr int glyph_of_x = 14;
constexpr int greater = sign_greater;
constexpr int less = sign_less;

// ---- An independent solver in exact fractions ---------------------------

struct Fraction {
  long long num = 0;
  long long den = 1;
  // Every fraction is stored in lowest terms with a positive denominator. Equality can then
  // compare the parts directly, and "less than" can cross-multiply without a sign flip.
  Fraction(long long n = 0, long long d = 1) {
    if (d < 0) n = -n, d = -d;
    // The gcd of 0 and d is d, so 0/6 is stored as 0/1 and counts as whole. The divisor is 0 only
    // when both parts are, hence the guard below.
    const long long g = std::gcd(n < 0 ? -n : n, d);
    num = n / (g == 0 ? 1 : g);
    den = d / (g == 0 ? 1 : g);
  }
  friend Fraction operator-(Fraction a, Fraction b) { return {a.num * b.den - b.num * a.den, a.den * b.den}; }
  // Dividing by a negative fraction yields a negative denominator here, which the constructor
  // moves to the numerator.
  friend Fraction operator/(Fraction a, Fraction b) { return {a.num * b.den, a.den * b.num}; }
  friend bool operator==(Fraction a, Fraction b) { return a.num == b.num && a.den == b.den; }
  friend bool operator<(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
  bool whole() const { return den == 1; }
};

// x > boundary (greater) or x < boundary.
struct HalfLine {
  bool greater = true;
  Fraction boundary;
  bool operator==(const HalfLine&) const = default;
};

// a·x + b (sign) c, read from a formula text such as "-3x+5>-1", "x-2<4",
// "1x+4<7" or "-x-2>3".
struct Linear {
  long long a = 0;
  long long b = 0;
  bool greater = true;
  long long c = 0;
};

// Reads an optional sign and digits, leaving `at` just past them. On failure `at` goes back to
// where it was, so the caller can try another reading of the same characters.
std::optional<long long> read_integer(const std::string& text, std::size_t& at) {
  std::size_t start = at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  // A sign without digits, as at the start of "-x-2>3", is not an integer.
  if (at == digits) {
    at = start;
    return std::nullopt;
  }
  return std::stoll(text.substr(start, at - start));
}

std::optional<Linear> read_linear(const std::string& text, char letter) {
  Linear l;
  std::size_t at = 0;
  // Three forms of coefficient are accepted: "-3x" gives -3, "-x" gives -1 with the minus skipped
  // by hand, and "x" gives 1 with nothing skipped.
  if (auto a = read_integer(text, at)) {
    l.a = *a;
  } else if (!text.empty() && text[0] == '-') {
    l.a = -1;
    at = 1;
  } else {
    l.a = 1;
  }
  if (at >= text.size() || text[at] != letter) return std::nullopt;
  ++at;
  // The constant always carries its sign.
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
  // The sign was checked but not consumed, so it is read as part of the constant: "-2" in "-4x-2"
  // gives b = -2.
  auto b = read_integer(text, at);
  if (!b) return std::nullopt;
  l.b = *b;
  if (at >= text.size() || (text[at] != '<' && text[at] != '>')) return std::nullopt;
  l.greater = text[at] == '>';
  ++at;
  auto c = read_integer(text, at);
  // Leftover characters make the whole text unreadable, so a stray suffix cannot pass as a correct
  // formula.
  if (!c || at != text.size()) return std::nullopt;
  l.c = *c;
  return l;
}

HalfLine solve(const Linear& l) {
  // Needs a nonzero a. For -4x-2<-10 the boundary is (-10 + 2) / -4 = 2, and the negative
  // coefficient turns "<" into ">", giving x>2.
  return {l.a > 0 ? l.greater : !l.greater, Fraction(l.c - l.b, l.a)};
}

// A solution text: letter, sign, and a whole number or a fraction n/d.
std::optional<HalfLine> read_solution(const std::string& text, char letter) {
  // The shortest solution has three characters: the letter, the sign and one digit.
  if (text.size() < 3 || text[0] != letter || (text[1] != '<' && text[1] != '>')) return std::nullopt;
  std::size_t at = 2;
  auto n = read_integer(text, at);
  if (!n) return std::nullopt;
  long long d = 1;
  if (at < text.size() && text[at] == '/') {
    ++at;
    auto den = read_integer(text, at);
    if (!den) return std::nullopt;
    d = *den;
  }
  if (at != text.size()) return std::nullopt;
  // The fraction is reduced on construction, so "x<-20/6" and "x<-10/3" read as equal. Tests that
  // care about the unreduced form must compare the text itself.
  return HalfLine{text[1] == '>', Fraction(*n, d)};
}

// Prints the numerator alone, so it is meant for whole fractions only.
std::string whole_text(const Fraction& f) { return std::to_string(f.num); }
std::string sign_of(int sign) { return std::string(sign_text(sign)); }

// ---- Worked examples and redraw rules ------------------------------------

TEST(SolvingProblem, WorkedExamples) {
  struct Case {
    const char* name;
    LinearDraw draw;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* t6;
    int solution_sign;
  };
  // Each draw lists N1, N2, N3 and the posed sign. In the third row 1 x 3 - 3 gives the right side
  // 0, which lesson 1 accepts.
  const Case cases[] = {
      {"positive coefficient keeps the sign", {3, 3, 5, greater}, "3x+5>14", "3x>9", "x>3", "-5", greater},
      {"negative coefficient reverses it", {2, -4, -2, less}, "-4x-2<-10", "-4x<-8", "x>2", "2", greater},
      {"the right side may be 0", {1, 3, -3, greater}, "3x-3>0", "3x>3", "x>1", "3", greater},
      {"negative boundary", {-2, -5, 1, greater}, "-5x+1>11", "-5x>10", "x<-2", "-1", less},
  };
  for (const Case& c : cases) {
    const Problem p = make_solving_problem(c.draw, glyph_of_x, letters);
    EXPECT_EQ(p.P[1], c.p1) << c.name;
    EXPECT_EQ(p.P[2], c.p2) << c.name;
    EXPECT_EQ(p.P[3], c.p3) << c.name;
    EXPECT_EQ(p.T[6], c.t6) << c.name;
    EXPECT_EQ(p.solution_sign_1, c.solution_sign) << c.name;
  }
}

TEST(CombiningProblem, OnlyInequalityOneShortensACoefficientOfOne) {
  // The same draw is used for both inequalities, so a difference between P1 and P4 can only come
  // from how the coefficient is written.
  const Problem plus = make_combining_problem({3, 1, 4, less}, {3, 1, 4, less}, glyph_of_x, letters);
  EXPECT_EQ(plus.P[1], "x+4<7");
  EXPECT_EQ(plus.P[4], "1x+4<7");
  const Problem minus = make_combining_problem({-5, -1, -2, greater}, {-5, -1, -2, greater}, glyph_of_x, letters);
  EXPECT_EQ(minus.P[1], "-x-2>3");
  EXPECT_EQ(minus.P[4], "-1x-2>3");
  EXPECT_EQ(minus.P[2], "x<-5");
  EXPECT_EQ(minus.P[3], "-5");
  EXPECT_EQ(minus.P[5], "x<-5");
  EXPECT_EQ(minus.P[6], "-5");
  EXPECT_EQ(minus.solution_sign_2, less);
}

TEST(AbsoluteValueProblem, FractionalSecondBoundaryIsTheUnreducedFraction) {
  // The right side is 2 x 6 + 4 = 16. The second case 6x+4<-16 leads to 6x<-20, and -20/6 is not
  // whole.
  const auto p = make_absolute_value_problem({2, 6, 4, greater}, glyph_of_x, letters);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->P[8], "[6x+4[>16");
  EXPECT_EQ(p->P[1], "6x+4>16");
  EXPECT_EQ(p->P[4], "6x+4<-16");
  EXPECT_EQ(p->P[2], "x>2");
  EXPECT_EQ(p->P[5], "x<-20/6");
  EXPECT_EQ(p->fraction_flag, 1);
  EXPECT_EQ(p->fraction_note, "Enter the unreduced fraction.");
  EXPECT_FLOAT_EQ(p->boundary_2, -20.0f / 6.0f);
}

TEST(AbsoluteValueProblem, RejectedAndEdgeDraws) {
  // The right sides behind the first two refusals are 2 x -3 + 1 = -5 and -3 x 2 + 1 = -5. The
  // third has right side 18, so its second case gives (-18 - 9) / 1 = -27, beyond the limit of 11.
  EXPECT_FALSE(make_absolute_value_problem({2, -3, 1, greater}, glyph_of_x, letters)) << "negative coefficient";
  EXPECT_FALSE(make_absolute_value_problem({-3, 2, 1, greater}, glyph_of_x, letters)) << "negative right side";
  EXPECT_FALSE(make_absolute_value_problem({9, 1, 9, less}, glyph_of_x, letters)) << "second boundary -27";
  // A right side of 0: both boundaries coincide, and -0 reads 0.
  const auto zero = make_absolute_value_problem({-2, 2, 4, less}, glyph_of_x, letters);
  // -2 x 2 + 4 is 0, and negating it as a float yields negative zero; P4 must still end in "0".
  // The second boundary is (0 - 4) / 2 = -2, the same as the first.
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->P[8], "[2x+4[<0");
  EXPECT_EQ(zero->P[4], "2x+4>0");
  EXPECT_EQ(zero->P[2], "x<-2");
  EXPECT_EQ(zero->P[5], "x>-2");
  EXPECT_EQ(zero->fraction_flag, 0);
  EXPECT_EQ(zero->fraction_note, "");
  // A coefficient of 1 shows the letter alone.
  const auto one = make_absolute_value_problem({3, 1, 2, greater}, glyph_of_x, letters);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->P[8], "[x+2[>5");
  // The right side is 3 x 1 + 2 = 5, so the second boundary is (-5 - 2) / 1 = -7.
  EXPECT_EQ(one->P[5], "x<-7");
}

TEST(WordProblem, StoriesAndAnswersInWholeCents) {
  // Name 2 is a rental, weekly draw 3 gives 3 x 5 + 135 = 150 dollars, rate draw 3 gives 8 cents,
  // and m = 4 gives 500 miles. The extra is 500 x 8 cents = 40 dollars, which makes the total 190.
  const Problem rental = make_word_problem(2, 3, 3, 4);
  EXPECT_EQ(rental.story_text,
            "Lisa rents a car for $150 a week plus $.08 a mile. How far can she travel for less than $190?");
  EXPECT_EQ(rental.P[1], "$150 + .08d < $190");
  EXPECT_EQ(rental.P[2], ".08d < $40");
  EXPECT_EQ(rental.P[3], "d < 500");
  EXPECT_EQ(rental.unit_word, "miles");
  EXPECT_EQ(rental.T[5], "500");
  // Only the name draw differs from the rental, so the money is the same: 5 cameras at 8 dollars
  // also make 40.
  const Problem wage = make_word_problem(1, 3, 3, 4);
  EXPECT_EQ(wage.story_text,
            "Ann earns $150 a week plus $8 for each camera she sells. How many cameras must she sell in a week "
            "to earn at least $190?");
  EXPECT_EQ(wage.P[2], "8d > $40");
  EXPECT_EQ(wage.P[3], "d > 5");
  EXPECT_EQ(wage.unit_word, "cameras");
  // Rate draw 4 gives 10 cents and m = 1 gives 200 miles, hence 20 dollars.
  EXPECT_EQ(make_word_problem(4, 1, 4, 1).P[2], ".1d < $20") << "ten cents";
}

TEST(WordProblem, RatesBelowOneDollarHaveNoLeadingOrTrailingZero) {
  // The generator's rates run from 4 to 18 cents; 0, 100 and 150 exercise the zero and
  // whole-dollar branches that it does not reach.
  const std::pair<int, const char*> cases[] = {{4, ".04"}, {6, ".06"}, {10, ".1"}, {12, ".12"},
                                               {18, ".18"}, {100, "1"}, {150, "1.5"}, {0, "0"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(cents_text(cents), text) << cents;
}

// Draws from a script, failing the test should the generator ask for more.
struct ScriptedDice {
  std::deque<int> draws;
  std::vector<int> limits;
  int operator()(int limit) {
    // The limit of each call is noted so a test can check the range asked for as well as the
    // result.
    limits.push_back(limit);
    if (draws.empty()) {
      ADD_FAILURE() << "the generator drew more than scripted";
      return 1;
    }
    const int value = draws.front();
    draws.pop_front();
    return value;
  }
};

// A signed digit as two draws: magnitude, then 1 (negative) or 2 (positive).
std::vector<int> digit(int value) { return {std::abs(value), value < 0 ? 1 : 2}; }

// Joins the parts into one flat list, so a script can mix two-draw digits with single draws for
// the letter and sign.
std::deque<int> script(std::initializer_list<std::vector<int>> parts) {
  std::deque<int> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(Generator, RedrawsFromTheFirstDigitWhenALessonRejectsTheDraw) {
  // Lesson 1: a coefficient of -1 is drawn again before the letter.
  ScriptedDice one{script({digit(4), digit(-1), digit(3), digit(2), digit(5), digit(-1), {6}, {2}}), {}};
  // std::ref makes the generator draw from this very object, not a copy, so the check for an empty
  // script below sees what was really consumed. Letter draw 6 is "k" and sign draw 2 is "<".
  const Problem p1 = generate_problem(1, std::ref(one), letters);
  EXPECT_EQ(p1.P[1], "5k-1<9");
  EXPECT_TRUE(one.draws.empty());
  // Lesson 3: a negative coefficient is drawn again after the letter and sign.
  ScriptedDice three{script({digit(2), digit(-6), digit(4), {1}, {1}, digit(2), digit(6), digit(4), {9}, {1}}), {}};
  // The first attempt uses eight draws, including its letter and sign, before -6 is refused. The
  // second keeps 2, 6, 4 with letter draw 9, which is "q".
  const Problem p3 = generate_problem(3, std::ref(three), letters);
  EXPECT_EQ(p3.P[8], "[6q+4[>16");
  EXPECT_TRUE(three.draws.empty());
  // Lesson 4 draws the name, weekly amount, rate and count.
  ScriptedDice four{{2, 3, 3, 4}, {}};
  EXPECT_EQ(generate_problem(4, std::ref(four), letters).P[3], "d < 500");
  // The limits show the order of the draws: five names first, then three draws of 1 to 8.
  EXPECT_EQ(four.limits, (std::vector<int>{5, 8, 8, 8}));
}

// ---- Property tests over many draws --------------------------------------

constexpr int draws_per_lesson = 20000;

// Every mark of a problem stays on the axis as drawn.
void expect_on_axis(const RayShape& ray, const std::string& where) {
  // The circle marks a boundary value and must lie between the first and last ticks, while the bar
  // and arrowhead may reach the ends of the axis.
  EXPECT_GE(ray.circle_centre.x, first_tick_x) << where;
  EXPECT_LE(ray.circle_centre.x, last_tick_x) << where;
  for (int x : {ray.bar.x1, ray.bar.x2}) {
    EXPECT_GE(x, axis_left_x) << where;
    EXPECT_LE(x, axis_right_x) << where;
  }
  for (const Point& corner : ray.arrowhead.corners) {
    EXPECT_GE(corner.x, axis_left_x) << where;
    EXPECT_LE(corner.x, axis_right_x) << where;
  }
}

// The arrow's direction and the end of the ray are checked together, since a ray that runs one way
// with its head turned the other would be wrong.
bool ray_points_right(const NumberLineState& line, int end_x) {
  return line.ray_arrow == Arrow::right && end_x == ray_right_end_x;
}

bool ray_points_left(const NumberLineState& line, int end_x) {
  return line.ray_arrow == Arrow::left && end_x == ray_left_end_x;
}

TEST(GeneratorProperty, SolvingProblemsSolveToTheirExpectedAnswer) {
  course::Random random(1401);
  const Dice dice = course_dice(random);
  for (int i = 0; i < draws_per_lesson; ++i) {
    const Problem p = generate_problem(1, dice, letters);
    const std::string where = p.P[1];
    const char L = p.letter[0];
    // Draws 1 to 9 map to glyphs 2 to 10, so "b" and the letters from "s" on must never appear.
    ASSERT_NE(std::string("cdfgjknpq").find(L), std::string::npos) << where;
    const auto posed = read_linear(p.P[1], L);
    // A fatal check, because the lines below dereference the parsed formula.
    ASSERT_TRUE(posed) << where;
    EXPECT_GE(std::abs(posed->a), 2) << where << ": never a coefficient of 1 or -1";
    EXPECT_NE(p.N[1], 0) << where;
    EXPECT_NE(p.N[3], 0) << where;
    const HalfLine exact = solve(*posed);
    ASSERT_TRUE(exact.boundary.whole()) << where;
    // An unreadable solution is an empty optional, which compares unequal to the exact one and so
    // fails here too.
    EXPECT_EQ(read_solution(p.P[3], L), exact) << where << " solved as " << p.P[3];
    // Printing the coefficient in full matches P2 because lesson 1 has no coefficient of 1 or -1,
    // the ones that would be shortened.
    EXPECT_EQ(p.P[2], std::to_string(posed->a) + L + sign_of(p.posed_sign_1) + std::to_string(posed->c - posed->b));
    EXPECT_EQ(p.solution_sign_1 != p.posed_sign_1, posed->a < 0) << where;
    const NumberLineState line = opening_line_state(p);
    expect_on_axis(ray_1_shape(line, p.posed_sign_1, p.N[2] < 0), where);
    EXPECT_TRUE(exact.greater ? ray_points_right(line, line.ray_1_end_x) : ray_points_left(line, line.ray_1_end_x))
        << where;
  }
}

TEST(GeneratorProperty, CombiningProblemsNameTheirExactCommonSolutionSet) {
  course::Random random(1402);
  const Dice dice = course_dice(random);
  // Collects which kinds of solution set came up, so that the test can prove at its end that none
  // was missed.
  std::set<std::string> kinds;
  for (int i = 0; i < draws_per_lesson; ++i) {
    const Problem p = generate_problem(2, dice, letters);
    const std::string where = p.P[1] + " and " + p.P[4];
    const char L = p.letter[0];
    const auto first = read_linear(p.P[1], L);
    const auto second = read_linear(p.P[4], L);
    ASSERT_TRUE(first && second) << where;
    // Looks past a leading minus: inequality 2 must show a digit there even for a coefficient of 1
    // or -1.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(p.P[4][p.P[4][0] == '-' ? 1 : 0]))) << where;
    const HalfLine one = solve(*first);
    const HalfLine two = solve(*second);
    EXPECT_EQ(read_solution(p.P[2], L), one) << where;
    EXPECT_EQ(read_solution(p.P[5], L), two) << where;
    // P3 and P6 are the bare boundaries, without letter or sign, of the solutions in P2 and P5.
    EXPECT_EQ(p.P[3], whole_text(one.boundary)) << where;
    EXPECT_EQ(p.P[6], whole_text(two.boundary)) << where;

    // The intersection of the two open half-lines.
    std::optional<Fraction> low, high;
    for (const HalfLine& h : {one, two}) {
      // Keeps the largest lower bound and the smallest upper bound. For x>2 and x>5, low ends as 5
      // and high stays empty.
      if (h.greater && (!low || *low < h.boundary)) low = h.boundary;
      if (!h.greater && (!high || h.boundary < *high)) high = h.boundary;
    }
    std::string expected;
    std::pair<int, int> segment{0, 0};
    // Without an upper bound both inequalities point right, so low is certain to be set; the next
    // branch mirrors this for high.
    if (!high) {
      expected = "greater than " + whole_text(*low) + ".";
      segment = {static_cast<int>(value_x(static_cast<double>(low->num))), segment_right_end_x};
    } else if (!low) {
      expected = "less than " + whole_text(*high) + ".";
      segment = {segment_left_end_x, static_cast<int>(value_x(static_cast<double>(high->num)))};
    } else if (*low < *high) {
      // The sentence names the boundaries in the order of the inequalities, not by size: x<5 with
      // x>1 expects "between 5 and 1".
      expected = "between " + whole_text(one.boundary) + " and " + whole_text(two.boundary) + ".";
      segment = {static_cast<int>(value_x(static_cast<double>(low->num))),
                 static_cast<int>(value_x(static_cast<double>(high->num)))};
    } else {
      // Equal bounds come here as well, since two open half-lines that meet at one point do not
      // share it.
      expected = "empty.";
    }
    // Four letters are enough to tell the kinds apart without the numbers that follow.
    kinds.insert(expected.substr(0, 4));
    const NumberLineState line = opening_line_state(p);
    // The function gets the generator's own signs and boundaries, while the expected sentence
    // comes from the parsed formulas, so an error in either shows up.
    const SolutionSet set = solution_set(course::Language::english, p.solution_sign_1, p.boundary_1, p.solution_sign_2, p.boundary_2,
                                         pixel_column(line.boundary_1_x), pixel_column(line.boundary_2_x));
    EXPECT_EQ(set.sentence, "The solution set is " + expected) << where;
    EXPECT_EQ(set.empty, expected == "empty.") << where;
    if (set.segment) {
      // Both pairs are sorted before comparing, because a "between" segment lists its ends in
      // boundary order.
      EXPECT_EQ(std::minmax(set.segment->first, set.segment->second), std::minmax(segment.first, segment.second))
          << where;
      EXPECT_GE(std::min(set.segment->first, set.segment->second), segment_left_end_x) << where;
      EXPECT_LE(std::max(set.segment->first, set.segment->second), segment_right_end_x) << where;
    }
    expect_on_axis(ray_1_shape(line, p.posed_sign_1, p.N[2] < 0), where);
    NumberLineState second_ray = line;
    // The arrow for ray 2 has to be set before its shape and direction are looked at; the copy
    // leaves the opening state as it was.
    set_arrow_for_ray_2(second_ray);
    expect_on_axis(ray_2_shape(second_ray), where);
    EXPECT_EQ(two.greater, ray_points_right(second_ray, second_ray.ray_2_end_x)) << where;
  }
  // The prefixes of all four outcomes must have turned up; otherwise some branches above were
  // never tested.
  EXPECT_EQ(kinds, (std::set<std::string>{"grea", "less", "betw", "empt"}));
}

TEST(GeneratorProperty, AbsoluteValueCasesMakeUpTheExactSolutionSet) {
  course::Random random(1403);
  const Dice dice = course_dice(random);
  int fractions = 0;
  for (int i = 0; i < draws_per_lesson; ++i) {
    const Problem p = generate_problem(3, dice, letters);
    const std::string where = p.P[8];
    const char L = p.letter[0];
    // [a x + b[ (sign) c.
    ASSERT_EQ(p.P[8].front(), '[') << where;
    // Both bars are written "[", so the search for the closing one starts after the first
    // character.
    const auto close = p.P[8].find('[', 1);
    ASSERT_NE(close, std::string::npos) << where;
    const std::string inside = p.P[8].substr(1, close - 1);
    // Without its bars the text is an ordinary linear formula: "[6x+4[>16" is read as "6x+4>16".
    const auto posed = read_linear(inside + p.P[8].substr(close + 1), L);
    ASSERT_TRUE(posed) << where;
    EXPECT_GE(posed->a, 1) << where;
    EXPECT_GE(posed->c, 0) << where;
    EXPECT_LE(std::abs(p.N[10]), 11) << where;
    // The two cases as posed, and as solved.
    const auto case_1 = read_linear(p.P[1], L);
    const auto case_2 = read_linear(p.P[4], L);
    ASSERT_TRUE(case_1 && case_2) << where;
    EXPECT_EQ(p.P[1], inside + sign_of(posed->greater ? greater : less) + std::to_string(posed->c)) << where;
    // The second case has the opposite sign and negated right side. Integer arithmetic gives plain
    // "0" for a right side of 0, so a "-0" in the text would fail.
    EXPECT_EQ(p.P[4], inside + sign_of(posed->greater ? less : greater) + std::to_string(-posed->c)) << where;
    const auto solved_1 = read_solution(p.P[2], L);
    const auto solved_2 = read_solution(p.P[5], L);
    ASSERT_TRUE(solved_1 && solved_2) << where << ": " << p.P[2] << ", " << p.P[5];
    EXPECT_EQ(*solved_1, solve(*case_1)) << where;
    EXPECT_EQ(*solved_2, solve(*case_2)) << where;
    // A fractional boundary is typed as N9/N2, unreduced.
    const Fraction boundary_2(-posed->c - posed->b, posed->a);
    if (!boundary_2.whole()) {
      ++fractions;
      // Skips the letter and sign and compares characters, because parsing would accept a reduced
      // fraction as equal.
      EXPECT_EQ(p.P[5].substr(2), std::to_string(-posed->c - posed->b) + "/" + std::to_string(posed->a)) << where;
      EXPECT_EQ(p.fraction_note, "Enter the unreduced fraction.") << where;
    } else {
      EXPECT_EQ(p.P[5].find('/'), std::string::npos) << where;
      EXPECT_EQ(p.fraction_note, "") << where;
    }
    // The cases together are the solution set of the absolute value: try
    // every twelfth between -13 and 13.
    for (long long twelfths = -13 * 12; twelfths <= 13 * 12; ++twelfths) {
      // The range goes past every boundary, as none is larger than 11 in size. Halves, thirds,
      // quarters and sixths are hit exactly, which also tests that the boundary itself is
      // excluded.
      const Fraction x(twelfths, 12);
      // Puts a x + b over the denominator of x. With a = 6, b = 4 and x = 1/4 this is (6 + 16) / 4
      // = 11/2.
      const Fraction inner = Fraction(posed->a * x.num + posed->b * x.den, x.den);
      const Fraction size = inner.num < 0 ? Fraction(-inner.num, inner.den) : inner;
      const bool holds = posed->greater ? Fraction(posed->c) < size : size < Fraction(posed->c);
      const auto in = [&x](const HalfLine& h) { return h.greater ? h.boundary < x : x < h.boundary; };
      // An absolute value above c holds when either case does; below c, both cases must hold at
      // once.
      const bool cases = posed->greater ? in(*solved_1) || in(*solved_2) : in(*solved_1) && in(*solved_2);
      ASSERT_EQ(cases, holds) << where << " at " << twelfths << "/12";
    }
    NumberLineState line = opening_line_state(p);
    expect_on_axis(ray_1_shape(line, p.posed_sign_1, p.N[2] < 0), where);
    EXPECT_EQ(solved_1->greater, ray_points_right(line, line.ray_1_end_x)) << where;
    // Changes the state in place, so the checks of ray 1 come first.
    set_arrow_for_ray_2(line);
    expect_on_axis(ray_2_shape(line), where);
    EXPECT_EQ(solved_2->greater, ray_points_right(line, line.ray_2_end_x)) << where;
  }
  // Shows that the branch for fractional boundaries was really taken.
  EXPECT_GT(fractions, 0);
}

TEST(GeneratorProperty, WordProblemsAnswerTheirStoryExactly) {
  course::Random random(1404);
  const Dice dice = course_dice(random);
  // The groups used below are 1 the name, 2 the wording that tells rental from wage, 3 the weekly
  // amount, 4 the rate and 6 the total.
  const std::regex story(R"(^(\w+) (rents a car for|earns) \$(\d+) a week plus \$(\.?\d+) (a mile|for each camera).*\$(\d+)\?$)");
  // Accepts cents such as ".08", ".1" and ".12", or whole dollars. It would also let ".10"
  // through, so the trailing zero has its own check below.
  const std::regex rate_text(R"(^(\.(0[1-9]|[1-9][0-9]?)|[1-9][0-9]*)$)");
  for (int i = 0; i < draws_per_lesson; ++i) {
    const Problem p = generate_problem(4, dice, letters);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(p.story_text, m, story)) << p.story_text;
    const bool rental = m[2] == "rents a car for";
    EXPECT_EQ(rental, m[1] == "Lisa" || m[1] == "Jean") << p.story_text;
    EXPECT_TRUE(std::regex_match(p.T[2], rate_text)) << p.T[2];
    const std::string rate = m[4];
    EXPECT_EQ(rental, rate[0] == '.') << p.story_text;
    if (rental) {
      EXPECT_NE(rate.back(), '0') << "no trailing zero: " << p.story_text;
    }
    // Everything in whole cents.
    const long long weekly = std::stoll(m[3]) * 100;
    const long long total = std::stoll(m[6]) * 100;
    // A single digit after the point means tenths of a dollar: ".1" is 1 x 10 = 10 cents, while
    // ".08" is already 8 cents.
    const long long rate_cents = rental ? std::stoll(rate.substr(1)) * (rate.size() == 2 ? 10 : 1)
                                        : std::stoll(rate) * 100;
    // The extra must be a whole multiple of the rate, or the integer division below would hide a
    // remainder and the story would have no exact answer.
    ASSERT_EQ((total - weekly) % rate_cents, 0) << p.story_text;
    const long long count = (total - weekly) / rate_cents;
    EXPECT_EQ(p.T[5], std::to_string(count)) << p.story_text;
    const std::string s(sign_text(rental ? less : greater));
    EXPECT_EQ(p.P[3], "d " + s + " " + std::to_string(count));
    EXPECT_EQ(p.P[2], p.T[2] + "d " + s + " $" + std::to_string((total - weekly) / 100));
    EXPECT_EQ(p.unit_word, rental ? "miles" : "cameras");
  }
}

}  // namespace
}  // namespace inequalities
