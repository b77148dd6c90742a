// The unit's problems: the worked examples give the texts the lessons show,
// and many drawn problems of each lesson are checked against their own
// expected answers by evaluating the posed equation at the solution.
#include "units/linear_equations/problems.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>

namespace linear_equations {
namespace {

// The index is the glyph number: entry 0 is a blank that keeps b at 1, c at 2 and k at 7.
const std::array<std::string, 16> letters{"", "b", "c", "d", "f", "g", "j", "k",
                                          "n", "p", "q", "s", "t", "v", "x", "z"};
constexpr int glyph_k = 7;

// Evaluates the formula texts of the lessons ("5k+3(4-2k)", "19k", "12-k",
// "-1k") for one value of the letter: a sum of signed terms, each a number,
// a letter, a number times a letter, or a number times a parenthesis.
class Evaluator {
 public:
  Evaluator(std::string text, char letter, long long value) : text_(std::move(text)), letter_(letter), value_(value) {}

  // Both sides of an equation at the value, or nothing if the text is not
  // a well-formed equation.
  static std::optional<std::pair<long long, long long>> sides(const std::string& equation, char letter,
                                                              long long value) {
    // Splits at the first "="; a second one stays in the right side and makes it malformed,
    // because sum() expects a sign there.
    const auto eq = equation.find('=');
    if (eq == std::string::npos) return std::nullopt;
    Evaluator left(equation.substr(0, eq), letter, value), right(equation.substr(eq + 1), letter, value);
    auto l = left.whole(), r = right.whole();
    if (!l || !r) return std::nullopt;
    return std::pair{*l, *r};
  }

 private:
  // sum() also stops at a ")", so the position has to be compared with the end: "4)" gives a sum
  // of 4 but is not a whole side.
  std::optional<long long> whole() {
    auto v = sum();
    if (!v || pos_ != text_.size()) return std::nullopt;
    return v;
  }
  // Reads terms up to the end or a ")", which it leaves for the caller. The first term may go
  // without a sign, each later one needs it. For k = -7, "5k+3(4-2k)" gives -35 + 3 * 18 = 19.
  std::optional<long long> sum() {
    long long total = 0;
    bool first = true;
    while (pos_ < text_.size() && text_[pos_] != ')') {
      int sign = 1;
      if (text_[pos_] == '+' || text_[pos_] == '-') {
        sign = text_[pos_] == '-' ? -1 : 1;
        ++pos_;
      } else if (!first) {
        // Two terms with no sign between them, such as "4k3".
        return std::nullopt;
      }
      auto t = term();
      // Also catches doubled signs: in "3k+-5" the plus is taken and term() then finds neither
      // digit, letter nor parenthesis. The generated texts therefore have to merge a sign into the
      // number.
      if (!t) return std::nullopt;
      total += sign * *t;
      first = false;
    }
    // An empty side or an empty "()" has no value; it is not 0.
    if (first) return std::nullopt;
    return total;
  }
  // The sign belongs to sum(), so a term is read without it. With k = -7, "-2k" is -1 * (2 * -7) =
  // 14.
  std::optional<long long> term() {
    std::optional<long long> number;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Stays empty until a digit is read, which keeps "no number" apart from the number 0: "12"
      // goes from 1 to 1 * 10 + 2.
      number = (number ? *number * 10 : 0) + (text_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] == letter_) {
      ++pos_;
      // A letter with no number before it counts once, so "k" means 1k; the parenthesis below
      // follows the same rule.
      return number.value_or(1) * value_;
    }
    if (pos_ < text_.size() && text_[pos_] == '(') {
      ++pos_;
      auto inner = sum();
      // The inner sum() stops on the ")" without taking it, so it is checked and stepped over
      // here. A parenthesis that is never closed ends at the end of the text and is rejected.
      if (!inner || pos_ >= text_.size() || text_[pos_] != ')') return std::nullopt;
      ++pos_;
      return number.value_or(1) * *inner;
    }
    return number;
  }

  std::string text_;
  char letter_;
  long long value_;
  // Shared by the nested sum() and term() calls and never reset, so an Evaluator reads its text
  // once; sides() makes a new one for each side.
  std::size_t pos_ = 0;
};

// True when `equation` is well formed and holds for letter = value.
::testing::AssertionResult holds_at(const std::string& equation, const std::string& letter, long long value) {
  // The letter has to be non-empty: at(0) throws on an empty string.
  auto s = Evaluator::sides(equation, letter.at(0), value);
  if (!s) return ::testing::AssertionFailure() << "malformed: " << equation;
  if (s->first != s->second)
    return ::testing::AssertionFailure() << equation << " at " << letter << "=" << value << ": " << s->first
                                         << " != " << s->second;
  return ::testing::AssertionSuccess();
}

TEST(SolvingProblem, WorkedExampleTexts) {
  const SolvingProblem p = make_solving_problem(3, -2, 5, glyph_k, letters);
  EXPECT_EQ(p.equation(), "3k+5=-1");
  EXPECT_EQ(p.minus_c_text, "-5");
  EXPECT_EQ(p.a_letter_text + "=" + p.ab_text, "3k=-6");
  EXPECT_EQ(p.letter + "=" + p.b_text, "k=-2");
  // A negative c keeps its own sign, its opposite gains a "+".
  const SolvingProblem q = make_solving_problem(4, 3, -7, glyph_k, letters);
  // 4 * 3 - 7 = 5, and the step that removes c then adds 7 to both sides.
  EXPECT_EQ(q.equation(), "4k-7=5");
  EXPECT_EQ(q.minus_c_text, "+7");
}

TEST(SimplifyingProblem, WorkedExampleTexts) {
  // At k = -7 the right side is 5 * -7 + 3 * (4 + 14) = 19.
  const SimplifyingProblem p = make_simplifying_problem(-7, 5, -2, 3, 4, 1, glyph_k, letters);
  EXPECT_EQ(p.equation, "5k+3(4-2k)=19");
  EXPECT_EQ(p.distributed, "5k+3(4)+3(-2k)=19");
  EXPECT_EQ(p.multiplied, "5k+12-6k=19");
  EXPECT_EQ(p.moved, "-1k=19-12");
  EXPECT_EQ(p.combined, "-1k=7");
  EXPECT_EQ(p.solution, "k=-7");
}

TEST(SimplifyingProblem, ParenthesisFirstNeverStartsWithPlus) {
  // The 2 before the glyph puts the parenthesis first. The term 5k then needs a "+" of its own,
  // while the 3 that opens the text has none. With k = 2 the right side is 3 * 0 + 10 = 10.
  const SimplifyingProblem p = make_simplifying_problem(2, 5, -2, 3, 4, 2, glyph_k, letters);
  EXPECT_EQ(p.equation, "3(4-2k)+5k=10");
  EXPECT_EQ(p.distributed, "3(4)+3(-2k)+5k=10");
  EXPECT_EQ(p.multiplied, "12-6k+5k=10");
  EXPECT_EQ(p.moved, "-1k=10-12");
}

TEST(GraphingProblem, EquationTextAndPixels) {
  const GraphingProblem p = make_graphing_problem(3, -4);
  EXPECT_EQ(p.equation, "y=3x-4");
  EXPECT_EQ(p.points[2].y, -4);
  EXPECT_EQ(p.points[4].y, -1);
  EXPECT_EQ(p.points[1].pixel_x(), 165);
  // Screen y grows downwards at 4 pixels a unit, so the point (-3, -13) lies 52 pixels below the
  // axis row 101.
  EXPECT_EQ(p.points[1].pixel_y(), 101 + 4 * 13);
}

TEST(WordProblem, PhraseExamples) {
  struct Case {
    const char* name;
    int phrase, C, X;
    const char* sentence;
    const char* equation;
  };
  const Case cases[] = {
      {"increased, letter first", 9, 12, 3, "The number k increased by 12 is 15.", "k+12=15"},
      {"multiplied, juxtaposed", 12, 19, -10, "19 multiplied by k is -190.", "19k=-190"},
      {"product", 6, 12, -5, "The product of 12 and k is -60.", "12k=-60"},
      {"subtracted from", 3, 7, 9, "k subtracted from 7 is -2.", "7-k=-2"},
  };
  for (const Case& c : cases) {
    // Only C and the solution X are passed in; the number after "is" follows from them, as in 7 -
    // 9 = -2 for "subtracted from", where the letter comes second.
    const WordProblem p = make_word_problem(c.phrase, c.C, c.X, glyph_k, letters);
    EXPECT_EQ(p.sentence, c.sentence) << c.name;
    EXPECT_EQ(p.equation, c.equation) << c.name;
    EXPECT_EQ(p.solution, "k=" + std::to_string(c.X)) << c.name;
  }
}

constexpr int draws = 3000;

TEST(DrawnProblems, SolvingAnswerSolvesTheEquation) {
  // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
  course::Random random(11);
  std::set<std::string> seen_letters;
  for (int i = 0; i < draws; ++i) {
    const SolvingProblem p = draw_solving_problem(random, letters);
    ASSERT_GE(p.a, 2);
    ASSERT_LE(p.a, 9);
    ASSERT_NE(p.c, 0);
    ASSERT_GE(p.glyph, 2);
    ASSERT_LE(p.glyph, 10);
    seen_letters.insert(p.letter);
    ASSERT_TRUE(holds_at(p.equation(), p.letter, p.b));
    ASSERT_TRUE(holds_at(p.a_letter_text + "=" + p.ab_text, p.letter, p.b));
  }
  // Glyphs 2 to 10 are exactly these nine letters; the comparison fails if one never turns up as
  // well as if another one does.
  EXPECT_EQ(seen_letters, (std::set<std::string>{"c", "d", "f", "g", "j", "k", "n", "p", "q"}));
}

TEST(DrawnProblems, SimplifyingAnswerSolvesEveryStep) {
  course::Random random(12);
  int variant2 = 0;
  for (int i = 0; i < draws; ++i) {
    const SimplifyingProblem p = draw_simplifying_problem(random, letters);
    // H is the number left on the letter after combining and K the right side, so H = 0 would
    // leave no single solution.
    ASSERT_NE(p.H, 0) << p.equation;
    ASSERT_EQ(p.H * p.A, p.K);
    ASSERT_NE(p.equation.front(), '+') << p.equation;
    for (const std::string* step : {&p.equation, &p.distributed, &p.multiplied, &p.moved, &p.combined, &p.solution})
      ASSERT_TRUE(holds_at(*step, p.letter, p.A));
    // The solution is the only one: the equation fails one step away.
    auto off = Evaluator::sides(p.equation, p.letter[0], p.A + 1);
    // One step from A the two sides differ by H, which is not 0.
    ASSERT_TRUE(off && off->first != off->second) << p.equation;
    variant2 += p.variant == 2;
  }
  // The second form should make up between a fifth and a half of the draws, here more than 600 and
  // fewer than 1500.
  EXPECT_GT(variant2, draws / 5);
  EXPECT_LT(variant2, draws / 2);
}

TEST(DrawnProblems, GraphingPointsLieOnTheLineAndTheGrid) {
  course::Random random(13);
  for (int i = 0; i < draws; ++i) {
    const GraphingProblem p = draw_graphing_problem(random);
    ASSERT_GE(std::abs(p.m), 2);
    ASSERT_LE(std::abs(p.m), 5);
    ASSERT_NE(p.b, 0);
    ASSERT_LT(p.m * p.b, 0) << "slope and intercept have opposite signs";
    for (int k = 1; k <= 4; ++k) {
      // Drops "y=" and puts the point's y on the right, so a point (-3, -13) is checked as
      // "3x-4=-13" at x = -3.
      auto s = Evaluator::sides(p.equation.substr(2) + "=" + std::to_string(p.points[k].y), 'x', p.points[k].x);
      ASSERT_TRUE(s && s->first == s->second) << p.equation;
    }
    // With pixel rows at 101 - 4y, the limits 35 and 171 admit y from -17 to 16 for the line's two
    // ends.
    ASSERT_GE(p.points[1].pixel_y(), 35);
    ASSERT_LE(p.points[1].pixel_y(), 171);
    ASSERT_GE(p.points[3].pixel_y(), 35);
    ASSERT_LE(p.points[3].pixel_y(), 171);
    ASSERT_LE(std::abs(p.points[2].y), 6);
    ASSERT_LE(std::abs(p.points[4].y), 6);
  }
}

TEST(DrawnProblems, WordProblemAnswerSolvesTheEquation) {
  course::Random random(14);
  std::set<int> phrases;
  for (int i = 0; i < draws; ++i) {
    const WordProblem p = draw_word_problem(random, letters);
    ASSERT_NE(p.letter, "b");
    ASSERT_GE(p.C, 2);
    ASSERT_LE(p.C, 19);
    ASSERT_GE(std::abs(p.X), 2);
    ASSERT_LE(std::abs(p.X), 10);
    phrases.insert(p.phrase);
    ASSERT_TRUE(holds_at(p.equation, p.letter, p.X));
    // The closing full stop keeps a result of -1 from matching the start of -10.
    ASSERT_NE(p.sentence.find(" is " + std::to_string(p.V) + "."), std::string::npos) << p.sentence;
  }
  // Every one of the 15 phrases has to turn up at least once in the 3000 draws.
  EXPECT_EQ(phrases.size(), 15u);
}

}  // namespace
}  // namespace linear_equations
