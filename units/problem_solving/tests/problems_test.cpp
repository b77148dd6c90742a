// The Problem Solving unit's problems: the worked examples built from
// chosen numbers, the number texts, and every generator checked over many
// draws against a solution of the equation worked out from the problem
// text alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "shared/messages.h"
#include "shell/problem_building.h"
#include "units/problem_solving/number_texts.h"
#include "units/problem_solving/problems.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {
namespace {

// Pair k joins the k-th and (k+1)-th name of one list, so each row's second name is the next row's
// first, and eight names give pairs 1 to 7. The names are held in the possessive, as the stories
// print them; the short forms are the same names without the 's.
TEST(NamePairs, NeighbouringNamesWithTheirShortForms) {
  struct Case {
    int k;
    const char* first;
    const char* second;
    const char* short_first;
    const char* short_second;
  };
  const Case cases[] = {
      {1, "John's", "Jack's", "John", "Jack"}, {2, "Jack's", "Adam's", "Jack", "Adam"},
      {3, "Adam's", "Matt's", "Adam", "Matt"}, {4, "Matt's", "Bob's", "Matt", "Bob"},
      {5, "Bob's", "Ray's", "Bob", "Ray"},     {6, "Ray's", "Jim's", "Ray", "Jim"},
      {7, "Jim's", "Phil's", "Jim", "Phil"},
  };
  for (const Case& c : cases) {
    const NamePair names = make_name_pair(c.k);
    EXPECT_EQ(names.first, c.first) << c.k;
    EXPECT_EQ(names.second, c.second) << c.k;
    EXPECT_EQ(names.short_first(), c.short_first) << c.k;
    EXPECT_EQ(names.short_second(), c.short_second) << c.k;
  }
}

// Two styles of amount are kept apart here: magnitude_text_of_cents drops trailing zeros and the
// sign (80 gives .8), while money_text keeps both decimals (350 gives 3.50). Neither writes a zero
// before the point, which the equation texts and the patterns further down rely on.
TEST(NumberTexts, MagnitudesAndMoney) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"whole number", magnitude_text(27), "27"},
      {"a negative number loses its sign", magnitude_text(-27), "27"},
      {"cents with two decimals", magnitude_text_of_cents(225), "2.25"},
      {"a trailing zero dropped, no zero before the point", magnitude_text_of_cents(80), ".8"},
      {"whole dollars", magnitude_text_of_cents(300), "3"},
      {"a few cents", magnitude_text_of_cents(8), ".08"},
      {"cents of a negative amount", magnitude_text_of_cents(-45), ".45"},
      {"price with both decimals", money_text(350), "3.50"},
      {"price below a dollar", money_text(85), ".85"},
      {"price above ten dollars", money_text(1075), "10.75"},
      {"price of a few cents", money_text(8), ".08"},
      {"positive number printed with a blank for its sign", printed_number(13), " 13"},
      {"negative number printed with its sign", printed_number(-4), "-4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

// The arguments after the names are the second person's age x, the signed difference and the
// multiplier. With 8, 3 and 2 the first person is 2*8+3 = 19 years old and the sum is 19+8 = 27.
TEST(AgeProblems, WorkedExamples) {
  const AgeProblem times_two = make_age_problem(make_name_pair(1), 8, 3, 2);
  EXPECT_EQ(times_two.problem_text, "John's age is 3 more than 2 times Jack's. The sum of their ages is 27");
  EXPECT_EQ(times_two.first_age, "2x+3");
  EXPECT_EQ(times_two.shown_equation, "x + (2x+3) = 27");
  EXPECT_EQ(times_two.equation, "x+(2x+3)=27");
  EXPECT_EQ(std::tie(times_two.X, times_two.A, times_two.S), std::make_tuple("8", "19", "27"));

  // Without a multiplier the text keeps two blanks before the second name.
  const AgeProblem once = make_age_problem(make_name_pair(3), 12, -4, 1);
  // A negative difference becomes the word "less" with its magnitude in the story, but keeps its
  // sign in T and in the equation: 12-4 = 8, and 12+8 = 20. A multiplier of 1 leaves M empty, so
  // the term reads x and not 1x.
  EXPECT_EQ(once.problem_text, "Adam's age is 4 less than  Matt's. The sum of their ages is 20");
  EXPECT_EQ(once.M, "");
  EXPECT_EQ(once.T, "-4");
  EXPECT_EQ(once.shown_equation, "x + (x-4) = 20");
  EXPECT_EQ(std::tie(once.X, once.A), std::make_tuple("12", "8"));
}

TEST(DistanceProblems, WorkedExamples) {
  // The speeds drawn either way round give the same problem.
  for (const auto& [u, v] : {std::pair{45, 50}, std::pair{50, 45}}) {
    // The slower speed goes to the driver who leaves first, who is the second name of the pair.
    // The head start is 45*3 = 135 miles and the gap closes at 50-45 = 5 mph, so catching up takes
    // 135/5 = 27 hours. Entries 1 to 5 of e are the spaced texts; 6, 8 and 10 are forms without
    // blanks.
    const DistanceProblem p = make_distance_problem(make_name_pair(1), u, v, 3);
    EXPECT_EQ(p.problem_text,
              "Jack drove his car at 45 mph. 3 hours later John drove from the same point at 50 mph. "
              "How long did it take him to catch up?");
    EXPECT_EQ(p.e[1], "45(x + 3)");
    EXPECT_EQ(p.e[2], "50x");
    EXPECT_EQ(p.e[3], "45x + 135 = 50x");
    EXPECT_EQ(p.e[4], "5x = 135");
    EXPECT_EQ(p.e[5], "x = 27");
    EXPECT_EQ(p.e[6], "45(x+3)");
    EXPECT_EQ(p.e[8], "45x+135=50x");
    EXPECT_EQ(p.e[10], "x=27");
    EXPECT_EQ(p.TT, "27");
  }
  const DistanceProblem p = make_distance_problem(make_name_pair(2), 70, 60, 2);
  // DT is the head start, 60*2 = 120, G the difference of the speeds, 70-60 = 10, and TT their
  // quotient, 12.
  EXPECT_EQ(std::tie(p.DT, p.TT, p.G), std::make_tuple("120", "12", "10"));
}

// Walks through the triples of distinct numbers from 1 to 6 and counts the different problems
// among those with a whole answer, so a change to the speeds, the head starts or the whole-number
// check shows up as a different count.
TEST(DistanceProblems, FortyCombinationsHaveAWholeCatchUpTime) {
  std::set<std::tuple<int, int, int>> whole;
  for (int p1 = 1; p1 <= 6; ++p1)
    for (int p2 = 1; p2 <= 6; ++p2)
      for (int p3 = 1; p3 <= 6; ++p3) {
        // The three numbers must differ, which keeps the speeds unequal and so the speed
        // difference, the divisor of the catch-up time, away from zero.
        if (p1 == p2 || p1 == p3 || p2 == p3) continue;
        const int u = 5 * p1 + 40;
        const int v = 5 * p2 + 40;
        // A head start of 1 is replaced by 3, so h runs from 2 to 6. This also lets 3 hours occur
        // together with 55 mph: p1 = 3 and p3 = 3 are excluded, but p1 = 3 and p3 = 1 are not.
        const int h = p3 == 1 ? 3 : p3;
        // Ordering the speeds and using a set makes 45/50 and 50/45 count once, as well as a
        // 3-hour start reached through both p3 = 1 and p3 = 3.
        if (catch_up_time_is_whole(u, v, h)) whole.insert({std::min(u, v), std::max(u, v), h});
      }
  EXPECT_EQ(whole.size(), 40u);
  EXPECT_TRUE(whole.contains({45, 50, 3}));
  EXPECT_TRUE(whole.contains({60, 70, 2}));
  // Here 45*2 = 90 miles at a gain of 25 mph would take 3.6 hours.
  EXPECT_FALSE(whole.contains({45, 70, 2}));
}

// F and G are the numbers of coins of the first and second type. In the first row 6 half dollars
// and 3 dimes make 3.00 + .30 = 3.30, and e[5] starts with all 9 coins valued as the second type,
// 9*.10 = .9.
TEST(CoinProblems, WorkedExamples) {
  struct Case {
    const char* name;
    int first, second, F, G;
    const char* W;
    const char* e5;
  };
  const Case cases[] = {
      {"half dollars and dimes", 1, 3, 6, 3, "3.30", ".9 - .10c"},
      {"pennies second, 8 coins", 4, 5, 6, 2, ".32", ".08 - .01c"},
      {"a total of 3.50", 2, 1, 6, 4, "3.50", "5 - .50c"},
      {"a total of .85", 3, 4, 6, 5, ".85", ".55 - .05c"},
      {"a product of 2.25", 1, 2, 5, 4, "3.50", "2.25 - .25c"},
      {"a product of .8", 1, 3, 6, 2, "3.20", ".8 - .10c"},
  };
  for (const Case& c : cases) {
    const CoinProblem p = make_coin_problem(make_name_pair(1), c.first, c.second, c.F, c.G);
    EXPECT_EQ(p.W, c.W) << c.name;
    EXPECT_EQ(p.e[5], c.e5) << c.name;
  }
  const CoinProblem p = make_coin_problem(make_name_pair(1), 1, 3, 6, 3);
  EXPECT_EQ(p.problem_text,
            "Jack has 9 coins in half dollars and dimes. Their total value is $3.30. "
            "How many coins of each type does he have?");
  EXPECT_EQ(p.e[3], ".50c");
  EXPECT_EQ(p.e[4], ".10(9-c)");
  EXPECT_EQ(p.e[6], ".50c + .9 - .10c = 3.30");
  EXPECT_EQ(p.e[7], ".10(9-c)");
  EXPECT_EQ(p.e[8], ".9-.10c");
  EXPECT_EQ(p.e[9], ".50c+.9-.10c=3.30");
  // The concatenation is empty only if all three entries are, so one check shows that a coin
  // problem leaves them blank.
  EXPECT_EQ(p.e[1] + p.e[2] + p.e[10], "");
  EXPECT_EQ(std::tie(p.first_coin, p.second_coin, p.C1, p.C2), std::make_tuple("Half dollars", "Dimes", "6", "3"));
}

// n is how many integers there are, a the first of them and s the step. The constant of the
// equation is s*n*(n-1)/2: for 3, 13 and 2 it is 6, and 13+15+17 = 45. The shown form has a blank
// after the plus before a one-digit constant but none before a two-digit one; the typed form has
// no blanks. "odd" or "even" is named only for a step of 2, even if a step-1 run starts at an odd
// number.
TEST(IntegerProblems, WorkedExamples) {
  struct Case {
    const char* name;
    int n, a, s;
    const char* text;
    const char* shown;
    const char* typed;
  };
  const Case cases[] = {
      {"odd", 3, 13, 2, "Find 3 consecutive odd integers whose sum is 45.", "3x + 6 = 45", "3x+6=45"},
      {"even", 4, 10, 2, "Find 4 consecutive even integers whose sum is 52.", "4x +12 = 52", "4x+12=52"},
      {"plain consecutive", 2, 7, 1, "Find 2 consecutive integers whose sum is 15.", "2x + 1 = 15", "2x+1=15"},
      {"the largest", 5, 61, 2, "Find 5 consecutive odd integers whose sum is 325.", "5x +20 = 325", "5x+20=325"},
      {"one step, odd first", 5, 3, 1, "Find 5 consecutive integers whose sum is 25.", "5x +10 = 25", "5x+10=25"},
  };
  for (const Case& c : cases) {
    const IntegerProblem p = make_integer_problem(make_name_pair(1), c.n, c.a, c.s);
    EXPECT_EQ(p.problem_text, c.text) << c.name;
    EXPECT_EQ(p.shown_equation, c.shown) << c.name;
    EXPECT_EQ(p.equation, c.typed) << c.name;
  }
}

// ---- Properties over many draws ------------------------------------------

constexpr int draws_per_seed = 5000;
// The seeds are fixed, and each generator test starts every seed with a fresh Random, giving 15000
// problems per generator.
constexpr std::uint32_t seeds[] = {1, 17, 2026};

// Practice answers have to be typable with digits, as letters and signs are taken only in modes 1
// and 2. The empty text is refused explicitly because all_of is true for it.
bool digits_only(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// std::stoi throws on an empty match, so a group that may capture nothing has to be tested before
// it is passed here.
int number(const std::ssub_match& m) { return std::stoi(m.str()); }

// Cents of an amount written in dollars: 3.30, .85, .8, 3.
long long cents_of(const std::string& amount) {
  const auto point = amount.find('.');
  if (point == std::string::npos) return 100 * std::stoll(amount);
  // An amount such as .85 has nothing before the point, and std::stoll would throw on the empty
  // text.
  const long long dollars = point == 0 ? 0 : std::stoll(amount.substr(0, point));
  // The decimals are padded to two digits before they are read, so .8 counts as 80 cents and not
  // as 8.
  std::string decimals = amount.substr(point + 1);
  while (decimals.size() < 2) decimals += '0';
  return 100 * dollars + std::stoll(decimals);
}

// Coin types are numbered from 1, which leaves 0 free to mean that no type has this name.
int coin_type_named(const std::string& name) {
  for (int type = 1; type <= coin_type_count; ++type)
    if (coin_names[static_cast<std::size_t>(type)] == name) return type;
  return 0;
}

TEST(Generators, AgeProblemsSolveFromTheirText) {
  // The multiplier and the word "times" are optional. Without them the two blanks before the
  // second name are matched by the literal blank after "than" and the optional one behind the
  // digits.
  const std::regex age(R"((\w+)'s age is (\d+) (more|less) than (\d*) ?(times )?\s?(\w+)'s\. The sum of their ages is (\d+))");
  for (const std::uint32_t seed : seeds) {
    course::Random random(seed);
    for (int i = 0; i < draws_per_seed; ++i) {
      const AgeProblem p = draw_age_problem(random);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(p.problem_text, m, age)) << p.problem_text;
      const int d = (m[3] == "more" ? 1 : -1) * number(m[2]);
      // An empty group means the story names no multiplier, which is a factor of 1.
      const int times = m[4].str().empty() ? 1 : number(m[4]);
      const int sum = number(m[7]);
      // x + (times·x + d) = sum.
      ASSERT_EQ((sum - d) % (times + 1), 0) << p.problem_text;
      // For a difference of 8, a multiplier of 3 and a sum of 16 this gives (16-8)/4 = 2, the
      // smallest x allowed below, and a first age of 14.
      const int x = (sum - d) / (times + 1);
      const int first_age = sum - x;
      EXPECT_EQ(first_age, times * x + d) << p.problem_text;
      EXPECT_EQ(p.X, std::to_string(x)) << p.problem_text;
      EXPECT_EQ(p.A, std::to_string(first_age)) << p.problem_text;
      EXPECT_GE(x, 2) << p.problem_text;
      EXPECT_GE(first_age, 1) << p.problem_text;
      EXPECT_LE(first_age, 70) << p.problem_text;
      EXPECT_EQ(m[1].str() + "'s", p.names.first);
      EXPECT_EQ(m[6].str() + "'s", p.names.second);
      // The typed equation is rebuilt from the numbers of the story alone; a multiplier of 1 is
      // left out, as in x+(x-4)=20.
      EXPECT_EQ(p.equation, "x+(" + (times == 1 ? std::string() : std::to_string(times)) + "x" +
                                (d > 0 ? "+" : "-") + std::to_string(std::abs(d)) + ")=" + std::to_string(sum));
      EXPECT_TRUE(digits_only(p.X) && digits_only(p.A));
    }
  }
}

TEST(Generators, DistanceProblemsSolveFromTheirText) {
  const std::regex distance(
      R"((\w+) drove his car at (\d+) mph\. (\d+) hours later (\w+) drove from the same point at (\d+) mph\. How long did it take him to catch up\?)");
  for (const std::uint32_t seed : seeds) {
    course::Random random(seed);
    for (int i = 0; i < draws_per_seed; ++i) {
      const DistanceProblem p = draw_distance_problem(random);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(p.problem_text, m, distance)) << p.problem_text;
      const int slow = number(m[2]);
      const int head_start = number(m[3]);
      const int fast = number(m[5]);
      // This has to stop the test, not just record a failure, because the difference of the speeds
      // is the divisor in the next steps.
      ASSERT_LT(slow, fast) << p.problem_text;
      EXPECT_GE(slow, 45);
      EXPECT_LE(fast, 70);
      EXPECT_TRUE(head_start >= 2 && head_start <= 6) << p.problem_text;
      // slow·(t + head_start) = fast·t.
      ASSERT_EQ(head_start * slow % (fast - slow), 0) << p.problem_text;
      const int t = head_start * slow / (fast - slow);
      EXPECT_EQ(p.TT, std::to_string(t)) << p.problem_text;
      EXPECT_EQ(p.e[9], std::to_string(fast - slow) + "x=" + std::to_string(head_start * slow)) << p.problem_text;
      EXPECT_EQ(p.e[8], std::to_string(slow) + "x+" + std::to_string(head_start * slow) + "=" +
                            std::to_string(fast) + "x");
      EXPECT_TRUE(digits_only(p.TT));
    }
  }
}

TEST(Generators, CoinProblemsSolveFromTheirText) {
  const std::regex coin(
      R"((\w+) has (\d+) coins in ([a-z ]+) and ([a-z ]+)\. Their total value is \$(\d*\.\d\d)\. How many coins of each type does he have\?)");
  for (const std::uint32_t seed : seeds) {
    course::Random random(seed);
    for (int i = 0; i < draws_per_seed; ++i) {
      const CoinProblem p = draw_coin_problem(random);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(p.problem_text, m, coin)) << p.problem_text;
      const int total_coins = number(m[2]);
      const int first = coin_type_named(m[3]);
      const int second = coin_type_named(m[4]);
      // An unknown name gives type 0, which must not be used as an index into coin_cents; two
      // equal types would make the divisor v1 - v2 zero.
      ASSERT_NE(first, 0) << p.problem_text;
      ASSERT_NE(second, 0) << p.problem_text;
      ASSERT_NE(first, second) << p.problem_text;
      const long long v1 = coin_cents[static_cast<std::size_t>(first)];
      const long long v2 = coin_cents[static_cast<std::size_t>(second)];
      // v1·c + v2·(total_coins - c) = total, in cents.
      const long long total = cents_of(m[5]);
      // Numerator and divisor are both negative when the second coin is worth more: for 10 coins
      // in quarters and half dollars worth 3.50, (350-500)/(25-50) = 6 quarters.
      ASSERT_EQ((total - total_coins * v2) % (v1 - v2), 0) << p.problem_text;
      const long long c = (total - total_coins * v2) / (v1 - v2);
      EXPECT_TRUE(c >= 6 && c <= 14) << p.problem_text;
      EXPECT_GE(total_coins - c, 2) << p.problem_text;
      EXPECT_LE(total_coins - c, c + 1) << p.problem_text;
      EXPECT_EQ(p.C1, std::to_string(c)) << p.problem_text;
      EXPECT_EQ(p.C2, std::to_string(total_coins - c)) << p.problem_text;
      EXPECT_TRUE(digits_only(p.C1) && digits_only(p.C2));
      // The product text is exact: total_coins·v2 cents, with no trailing zero.
      const std::string product = p.e[8].substr(0, p.e[8].find('-'));
      EXPECT_EQ(cents_of(product), total_coins * v2) << p.e[8];
      // With a decimal point the last character must not be 0, so .90 fails. Without one the
      // comparison is against a point, which cannot occur, so whole dollars such as 10 may end in
      // 0.
      EXPECT_NE(product.back(), product.find('.') == std::string::npos ? '.' : '0') << p.e[8];
      EXPECT_EQ(p.e[9], p.e[3] + "+" + p.e[8] + "=" + m[5].str());
    }
  }
}

TEST(Generators, IntegerProblemsSolveFromTheirText) {
  const std::regex integers(R"(Find (\d) consecutive (odd |even )?integers whose sum is (\d+)\.)");
  for (const std::uint32_t seed : seeds) {
    course::Random random(seed);
    for (int i = 0; i < draws_per_seed; ++i) {
      const IntegerProblem p = draw_integer_problem(random);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(p.problem_text, m, integers)) << p.problem_text;
      const int count = number(m[1]);
      // The captured word includes its trailing blank, hence the comparison with "odd " below; for
      // plain consecutive integers it is empty and the step is 1.
      const std::string kind = m[2].str();
      const int step = kind.empty() ? 1 : 2;
      const int sum = number(m[3]);
      EXPECT_TRUE(count >= 2 && count <= 5) << p.problem_text;
      // count·x + step·(0 + 1 + ... + count - 1) = sum.
      const int k = step * count * (count - 1) / 2;
      // k is what the later integers add to the first: 4 even integers give 2*4*3/2 = 12, so a sum
      // of 52 leaves 40 and x = 10.
      ASSERT_EQ((sum - k) % count, 0) << p.problem_text;
      const int x = (sum - k) / count;
      EXPECT_TRUE(x >= 1 && x <= 61) << p.problem_text;
      if (!kind.empty()) {
        EXPECT_EQ(x % 2 != 0, kind == "odd ") << p.problem_text;
      }
      EXPECT_EQ(p.AT, std::to_string(x));
      int added = 0;
      for (int j = 1; j <= count; ++j) {
        // value counts from 1, so value(1) is x itself; adding the values up checks the sum
        // without using k.
        EXPECT_EQ(p.value(j), x + (j - 1) * step) << p.problem_text;
        added += p.value(j);
      }
      EXPECT_EQ(added, sum) << p.problem_text;
      EXPECT_EQ(p.equation, std::to_string(count) + "x+" + std::to_string(k) + "=" + std::to_string(sum));
      EXPECT_TRUE(digits_only(p.AT) && digits_only(p.ST));
    }
  }
}

// ---- The problems posed in Spanish ----------------------------------------

// The numbers and names of a posed text, in order: what the student solves from.
std::vector<std::string> numbers_and_names(const std::string& text) {
  // A point is taken only with a digit behind it, so .85 stays one token while the full stop after
  // 27 is left out. The pattern is static because building a regex is costly and this runs for
  // every posed text.
  static const std::regex token(R"((\d*\.)?\d+|John|Jack|Adam|Matt|Bob|Ray|Jim|Phil)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

// A posed text without the names of the problem's coins in `language`,
// whose values are no numbers of the problem.
template <class Problem>
std::string without_coin_names(const Problem& /*p*/, std::string text, course::Language /*language*/) {
  return text;
}
// Overload resolution prefers this function to the template for a CoinProblem, so only coin
// stories are stripped. The text is a copy, and a name that is not found leaves it as it was.
std::string without_coin_names(const CoinProblem& p, std::string text, course::Language language) {
  for (const int type : {p.first_type, p.second_type}) {
    const std::string_view name = course::tr(language, coin_names[static_cast<std::size_t>(type)]);
    const std::size_t at = text.find(name);
    if (at != std::string::npos) text.erase(at, name.size());
  }
  return text;
}

// The translation is not parsed; it has to yield the same numbers and names in the same order as
// the English text. Every problem gets its own seed, so the seed in a failure message is enough to
// draw it again.
template <class Problem>
void expect_spanish_poses_the_same_problem(Problem (*draw)(course::Random&), const char* kind) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    course::Random random(seed);
    const Problem p = draw(random);
    const auto posed = [&p](course::Language language) {
      return without_coin_names(p, posed_text(p, language), language);
    };
    const std::string english = posed(course::Language::english);
    const std::string spanish = posed(course::Language::spanish);
    EXPECT_EQ(numbers_and_names(spanish), numbers_and_names(english)) << kind << " seed " << seed << ": " << spanish;
    // A text left in English would pass the comparison above, so the two must also differ.
    EXPECT_NE(spanish, english) << kind << " seed " << seed;
  }
}

TEST(SpanishProblems, PoseTheSameNumbersAndNamesInTheSameOrder) {
  expect_spanish_poses_the_same_problem(draw_age_problem, "age");
  expect_spanish_poses_the_same_problem(draw_distance_problem, "distance");
  expect_spanish_poses_the_same_problem(draw_coin_problem, "coin");
  expect_spanish_poses_the_same_problem(draw_integer_problem, "integer");
}

// Ties the posed English text to problem_text, which the generator tests solve. An age story is
// stored without its closing request, which posed_text appends; a coin story already ends with its
// question and is passed on unchanged.
TEST(SpanishProblems, TheEnglishPosedTextIsTheProblemText) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    course::Random random(seed);
    const AgeProblem age = draw_age_problem(random);
    EXPECT_EQ(posed_text(age, course::Language::english), age.problem_text + ". Find their ages.");
    const CoinProblem coin = draw_coin_problem(random);
    EXPECT_EQ(posed_text(coin, course::Language::english), coin.problem_text);
  }
}

}  // namespace
}  // namespace problem_solving
