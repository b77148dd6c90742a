/*
 * Builds the four kinds of word problem in two stages. A draw function picks names and raw
 * numbers, repeating the draw where a rule rejects them, and hands them to its make function,
 * which works out the solution and every text the lessons show or expect. The make functions use
 * no randomness, so the same arguments give the same problem. They call posed_text only after the
 * number texts are filled, because the posed sentence is put together from those fields. All
 * arithmetic is on integers, with money in cents.
 */
#include "units/problem_solving/problems.h"

#include <utility>

#include "shell/problem_building.h"
#include "units/problem_solving/number_texts.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

// rand(n): a whole number from 1 to n.
int rand_to(course::Random& random, int n) { return shell::random_from_one(random, n); }

// A pair uses names k and k + 1, so the last name can't start one and k stops at name_count - 1.
NamePair draw_name_pair(course::Random& random) { return make_name_pair(rand_to(random, text::name_count - 1)); }

constexpr int oldest_first_age = 70;

// The age problem's question, the end of its posed English text.
constexpr std::string_view age_question = ". Find their ages.";

}  // namespace

// Cuts the last two characters whatever they are; a text shorter than two gives an empty name.
std::string short_name(std::string_view possessive) {
  return std::string(possessive.substr(0, possessive.size() >= 2 ? possessive.size() - 2 : 0));
}

// k counts from 1: k = 1 takes the text numbered first_name and the one after it.
NamePair make_name_pair(int k) {
  NamePair names;
  names.k = k;
  names.first = std::string(lesson_text(k + text::first_name - 1));
  names.second = std::string(lesson_text(k + text::first_name));
  return names;
}

// With x = 8, d = 3 and m = 2 the first age is 2 * 8 + 3 = 19 and the sum 27, shown as "x + (2x+3)
// = 27". d must not be 0, which would read as "less than".
AgeProblem make_age_problem(const NamePair& names, int x, int d, int m) {
  AgeProblem p;
  p.names = names;
  p.x = x;
  p.d = d;
  p.m = m;
  p.a = m * x + d;
  p.s = p.a + x;
  p.X = magnitude_text(p.x);
  p.A = magnitude_text(p.a);
  p.S = magnitude_text(p.s);
  p.D = magnitude_text(d);
  p.T = (d > 0 ? "+" : "-") + p.D;
  p.P = d > 0 ? " more than" : " less than";
  // Left empty for 1, so the term reads "x+3" and not "1x+3".
  p.M = m == 1 ? std::string() : magnitude_text(m);
  const std::string posed = posed_text(p, course::Language::english);
  // Cuts the question off by its length, so each English age pattern must end in exactly the text
  // of age_question.
  p.problem_text = posed.substr(0, posed.size() - age_question.size());
  p.first_age = p.M + "x" + p.T;
  p.shown_equation = "x + (" + p.first_age + ") = " + p.S;
  p.equation = without_blanks(p.shown_equation);
  return p;
}

// From u(t + h) = vt the time is h times the slower speed over the difference. Speeds 50 and 60
// with h = 2 give 100 / 10 = 10 hours. Equal speeds never meet, and testing g first also keeps the
// remainder from dividing by zero. The sign of g doesn't affect a zero remainder.
bool catch_up_time_is_whole(int u, int v, int h) {
  const int g = u - v;
  const int slower = u < v ? u : v;
  return g != 0 && (h * slower) % g == 0;
}

// Speeds 50 and 65 with h = 3 give g = -15, D = 150 and t = -10; drawn the other way round, g and
// t are positive. The texts drop the sign, so both orders show 15 and 10. Equal speeds must be
// kept out beforehand, as the division by g needs.
DistanceProblem make_distance_problem(const NamePair& names, int u, int v, int h) {
  DistanceProblem p;
  p.names = names;
  p.g = u - v;  // taken before the slower speed is put first
  if (v < u) std::swap(u, v);
  p.u = u;
  p.v = v;
  p.h = h;
  p.D = h * u;
  p.t = p.D / p.g;
  p.U = magnitude_text(p.u);
  p.V = magnitude_text(p.v);
  p.H = magnitude_text(p.h);
  p.G = magnitude_text(p.g);
  p.DT = magnitude_text(p.D);
  p.TT = magnitude_text(p.t);
  p.e[1] = p.U + "(x + " + p.H + ")";
  p.e[2] = p.V + "x";
  p.e[3] = p.U + "x + " + p.DT + " = " + p.e[2];
  p.e[4] = p.G + "x = " + p.DT;
  p.e[5] = "x = " + p.TT;
  // Entries 6 to 10 are entries 1 to 5 as the student's answers are matched, without blanks.
  for (int i = 1; i <= 5; ++i) p.e[static_cast<std::size_t>(i + 5)] = without_blanks(p.e[static_cast<std::size_t>(i)]);
  p.problem_text = posed_text(p, course::Language::english);
  return p;
}

// Six 50-cent and three 10-cent coins give a total of 330 cents, N = 9 and a product of 90 cents.
// The texts become ".10(9-c)", then ".9 - .10c", then ".50c + .9 - .10c = 3.30". The two types
// must differ, or c would cancel out.
CoinProblem make_coin_problem(const NamePair& names, int first_type, int second_type, int F, int G) {
  CoinProblem p;
  p.names = names;
  p.first_type = first_type;
  p.second_type = second_type;
  p.F = F;
  p.G = G;
  p.N = F + G;
  const auto type1 = static_cast<std::size_t>(first_type);
  const auto type2 = static_cast<std::size_t>(second_type);
  p.total_cents = static_cast<long long>(F) * coin_cents[type1] + static_cast<long long>(G) * coin_cents[type2];
  p.product_cents = static_cast<long long>(p.N) * coin_cents[type2];
  p.C1 = magnitude_text(F);
  p.C2 = magnitude_text(G);
  p.NT = magnitude_text(p.N);
  p.PT = magnitude_text_of_cents(p.product_cents);
  p.W = money_text(p.total_cents);
  p.Q1 = std::string(coin_value_texts[type1]);
  p.Q2 = std::string(coin_value_texts[type2]);
  p.first_coin = std::string(coin_labels[type1]);
  p.second_coin = std::string(coin_labels[type2]);
  p.e[3] = p.Q1 + "c";
  p.e[4] = p.Q2 + "(" + p.NT + "-c)";
  p.e[5] = p.PT + " - " + p.Q2 + "c";
  p.e[6] = p.e[3] + " + " + p.e[5] + " = " + p.W;
  // e[7] to e[9] are e[4] to e[6] without blanks; e[3] has none to remove.
  for (int i = 4; i <= 6; ++i) p.e[static_cast<std::size_t>(i + 3)] = without_blanks(p.e[static_cast<std::size_t>(i)]);
  p.problem_text = posed_text(p, course::Language::english);
  return p;
}

IntegerProblem make_integer_problem(const NamePair& names, int n, int a, int s) {
  IntegerProblem p;
  p.names = names;
  p.n = n;
  p.a = a;
  p.s = s;
  // The offsets 0, s, 2s and so on add up to this. n(n - 1) is even, so the halving is exact: n =
  // 3 and s = 2 give 6, and with a = 13 the sum is 45.
  p.k = s * n * (n - 1) / 2;
  p.sum = n * a + p.k;
  p.NT = magnitude_text(n);
  p.AT = magnitude_text(a);
  p.ST = magnitude_text(p.sum);
  p.KT = magnitude_text(p.k);
  if (s == 2) p.kind = a % 2 != 0 ? "odd " : "even ";
  p.problem_text = posed_text(p, course::Language::english);
  // On the screen a one-digit constant keeps a blank in front of it, so
  // that it lines up under the x column.
  const std::string shown_k = p.KT.size() == 1 ? " " + p.KT : p.KT;
  p.shown_equation = p.NT + "x +" + shown_k + " = " + p.ST;
  p.equation = p.NT + "x+" + p.KT + "=" + p.ST;
  return p;
}

std::string posed_text(const AgeProblem& p, course::Language language) {
  // Without a multiplier the English keeps the blank before it.
  const char* pattern = nullptr;
  // These patterns have no place 3, which matches the empty M.
  if (p.m == 1)
    pattern = p.d > 0 ? N_("{1}'s age is {2} more than  {4}'s. The sum of their ages is {5}. Find their ages.")
                      : N_("{1}'s age is {2} less than  {4}'s. The sum of their ages is {5}. Find their ages.");
  else
    pattern = p.d > 0
                  ? N_("{1}'s age is {2} more than {3} times {4}'s. The sum of their ages is {5}. Find their ages.")
                  : N_("{1}'s age is {2} less than {3} times {4}'s. The sum of their ages is {5}. Find their ages.");
  return course::format_message(course::tr(language, pattern),
                                {p.names.short_first(), p.D, p.M, p.names.short_second(), p.S});
}

std::string posed_text(const DistanceProblem& p, course::Language language) {
  // The second name drives first at the slower speed u; the first name follows at v.
  return course::format_message(
      course::tr(language, N_("{1} drove his car at {2} mph. {3} hours later {4} drove from the same point at {5} "
                              "mph. How long did it take him to catch up?")),
      {p.names.short_second(), p.U, p.H, p.names.short_first(), p.V});
}

std::string posed_text(const CoinProblem& p, course::Language language) {
  const auto coin = [language](int type) { return course::tr(language, coin_names[static_cast<std::size_t>(type)]); };
  return course::format_message(
      course::tr(language, N_("{1} has {2} coins in {3} and {4}. Their total value is ${5}. How many coins of each "
                              "type does he have?")),
      {p.names.short_second(), p.NT, coin(p.first_type), coin(p.second_type), p.W});
}

std::string posed_text(const IntegerProblem& p, course::Language language) {
  // The step is tested before the parity, since for s = 1 it doesn't matter whether a is odd.
  const char* pattern = p.s == 1         ? N_("Find {1} consecutive integers whose sum is {2}.")
                        : p.a % 2 != 0 ? N_("Find {1} consecutive odd integers whose sum is {2}.")
                                       : N_("Find {1} consecutive even integers whose sum is {2}.");
  return course::format_message(course::tr(language, pattern), {p.NT, p.ST});
}

AgeProblem draw_age_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  for (;;) {
    const int x = rand_to(random, 15);
    int d = rand_to(random, 10);
    // Of 1 to 10, the values 1, 4, 7 and 10 leave remainder 1, so four draws in ten turn d
    // negative.
    if (rand_to(random, 10) % 3 == 1) d = -d;
    const int m = rand_to(random, 8);
    const int a = m * x + d;
    // A rejected draw replaces x, d and m together. For example x = 5, d = -10 and m = 1 would
    // make the first age -5.
    if (x < 2 || a > oldest_first_age || a < 1) continue;
    return make_age_problem(names, x, d, m);
  }
}

DistanceProblem draw_distance_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  for (;;) {
    const std::vector<int> order = shell::shuffle_numbers(random, 6);
    // Shuffled numbers 1 to 6 give speeds of 45 to 70 in steps of 5, and two different entries
    // mean two different speeds.
    const int u = 5 * order[0] + 40;
    const int v = 5 * order[1] + 40;
    // A head start of 1 becomes 3, so h runs from 2 to 6.
    const int h = order[2] == 1 ? 3 : order[2];
    if (catch_up_time_is_whole(u, v, h)) return make_distance_problem(names, u, v, h);
  }
}

CoinProblem draw_coin_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  const std::vector<int> order = shell::shuffle_numbers(random, coin_type_count);
  const int F = rand_to(random, 9) + 5;
  // G depends on F and runs from 2 to F + 1, so it can exceed F by one at most.
  const int G = rand_to(random, F) + 1;
  return make_coin_problem(names, order[0], order[1], F, G);
}

IntegerProblem draw_integer_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  const int n = rand_to(random, 4) + 1;
  const int a = rand_to(random, 61);
  // Even draws give consecutive integers, odd ones a step of 2; a alone then decides between odd
  // and even integers.
  const int s = rand_to(random, 61) % 2 == 0 ? 1 : 2;
  return make_integer_problem(names, n, a, s);
}

}  // namespace problem_solving
