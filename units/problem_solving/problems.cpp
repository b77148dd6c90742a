/*
 * Builds the problem records for the four lessons. The draw functions pick random values, the age
 * and distance ones repeating until the numbers suit, and pass them to the make functions. Those
 * use no random numbers: the same arguments give the same record, with its results, wording and
 * expected answers. Answers are matched as text, so each expected step is stored without blanks
 * beside the spaced form that is shown.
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

// A pair takes entries k and k + 1 of the name list, so k must stop one short of the last name.
NamePair draw_name_pair(course::Random& random) { return make_name_pair(rand_to(random, text::name_count - 1)); }

constexpr int oldest_first_age = 70;

std::string capitalised(std::string_view coin_name) { return shell::capitalise_first(coin_name); }

}  // namespace

// Cuts the last two characters, so "Ann's" gives "Ann"; a text shorter than two gives an empty
// one.
std::string short_name(std::string_view possessive) {
  return std::string(possessive.substr(0, possessive.size() >= 2 ? possessive.size() - 2 : 0));
}

NamePair make_name_pair(int k) {
  NamePair names;
  names.k = k;
  names.first = std::string(lesson_text(k + text::first_name - 1));
  names.second = std::string(lesson_text(k + text::first_name));
  return names;
}

// Needs a nonzero d, since 0 would be written as "-0" and "less". With x = 5, m = 2 and d = -3, a
// is 7 and s is 12; first_age becomes 2x-3 and the expected equation x+(2x-3)=12.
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
  p.P = std::string(d > 0 ? " more " : " less ") + std::string(phrase(1, 2));
  // Left empty for 1, so that the age reads "x+3" and not "1x+3".
  p.M = m == 1 ? std::string() : magnitude_text(m);
  std::string tail = std::string(phrase(1, 3)) + names.second + std::string(phrase(1, 4));
  // Without a multiplier the tail loses " times" and keeps its blank.
  if (m == 1) tail.erase(0, 6);
  p.problem_text = names.first + std::string(phrase(1, 1)) + p.D + p.P + " " + p.M + tail + p.S;
  p.first_age = p.M + "x" + p.T;
  p.shown_equation = "x + (" + p.first_age + ") = " + p.S;
  p.equation = without_blanks(p.shown_equation);
  return p;
}

// The head start, h times the slower speed, must divide evenly by the speed difference. 45 and 50
// with 3 hours give 135 / 5 = 27, while 50 and 70 give 150 / 20, which is refused. Testing g first
// keeps equal speeds from dividing by zero.
bool catch_up_time_is_whole(int u, int v, int h) {
  const int g = u - v;
  const int slower = u < v ? u : v;
  return g != 0 && (h * slower) % g == 0;
}

DistanceProblem make_distance_problem(const NamePair& names, int u, int v, int h) {
  DistanceProblem p;
  p.names = names;
  p.g = u - v;  // taken before the slower speed is put first
  if (v < u) std::swap(u, v);
  p.u = u;
  p.v = v;
  p.h = h;
  p.D = h * u;
  // Exact only for values that catch_up_time_is_whole accepts; equal speeds would divide by zero.
  // If u came in as the smaller speed, g and t are negative, but their texts drop the sign.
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
  // Copies steps 1 to 5 into slots 6 to 10, so "45(x + 3)" in e[1] is expected as "45(x+3)" in
  // e[6].
  for (int i = 1; i <= 5; ++i) p.e[static_cast<std::size_t>(i + 5)] = without_blanks(p.e[static_cast<std::size_t>(i)]);
  p.problem_text = names.short_second() + std::string(phrase(2, 1)) + p.U + std::string(phrase(2, 2)) + p.H +
                   std::string(phrase(2, 3)) + names.short_first() + std::string(phrase(2, 4)) + p.V +
                   std::string(phrase(2, 5));
  return p;
}

// The types index the coin tables without a range check. With 6 coins of 50 cents and 3 of 10, N
// is 9, the total 330 cents and product_cents 90.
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
  // Trailing zeros go here but stay in W: 90 cents reads .9, while a total of 330 reads 3.30.
  p.PT = magnitude_text_of_cents(p.product_cents);
  p.W = money_text(p.total_cents);
  p.Q1 = std::string(coin_value_texts[type1]);
  p.Q2 = std::string(coin_value_texts[type2]);
  p.first_coin = capitalised(coin_names[type1]);
  p.second_coin = capitalised(coin_names[type2]);
  p.e[3] = p.Q1 + "c";
  p.e[4] = p.Q2 + "(" + p.NT + "-c)";
  p.e[5] = p.PT + " - " + p.Q2 + "c";
  p.e[6] = p.e[3] + " + " + p.e[5] + " = " + p.W;
  // Slots 7 to 9 take steps 4 to 6. Step 3 needs no copy, because the lesson shows it and never
  // asks for it.
  for (int i = 4; i <= 6; ++i) p.e[static_cast<std::size_t>(i + 3)] = without_blanks(p.e[static_cast<std::size_t>(i)]);
  p.problem_text = names.short_second() + std::string(phrase(3, 1)) + p.NT + std::string(phrase(3, 2)) +
                   std::string(coin_names[type1]) + std::string(phrase(3, 3)) + std::string(coin_names[type2]) +
                   std::string(phrase(3, 4)) + p.W + std::string(phrase(3, 5));
  return p;
}

IntegerProblem make_integer_problem(const NamePair& names, int n, int a, int s) {
  IntegerProblem p;
  p.names = names;
  p.n = n;
  p.a = a;
  p.s = s;
  // Adds up the offsets 0, s, 2s and so on. For n = 4 and s = 2 that is 12, and a first integer of
  // 7 makes the sum 40. n * (n - 1) is always even, so the halving is exact.
  p.k = s * n * (n - 1) / 2;
  p.sum = n * a + p.k;
  p.NT = magnitude_text(n);
  p.AT = magnitude_text(a);
  p.ST = magnitude_text(p.sum);
  p.KT = magnitude_text(p.k);
  // A step of 2 keeps the parity of the first integer, so `a` alone decides the word; with a step
  // of 1 it stays empty.
  if (s == 2) p.kind = a % 2 != 0 ? "odd " : "even ";
  p.problem_text = "Find " + p.NT + std::string(phrase(4, 3)) + p.kind + std::string(phrase(4, 4)) +
                   std::string(phrase(4, 1)) + p.ST + ".";
  // On the screen a one-digit constant keeps a blank in front of it, so
  // that it lines up under the x column.
  const std::string shown_k = p.KT.size() == 1 ? " " + p.KT : p.KT;
  p.shown_equation = p.NT + "x +" + shown_k + " = " + p.ST;
  p.equation = p.NT + "x+" + p.KT + "=" + p.ST;
  return p;
}

AgeProblem draw_age_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  for (;;) {
    const int x = rand_to(random, 15);
    int d = rand_to(random, 10);
    // Turns d negative for 1, 4, 7 and 10, four of the ten values.
    if (rand_to(random, 10) % 3 == 1) d = -d;
    const int m = rand_to(random, 8);
    const int a = m * x + d;
    // Keeps x from 2 to 15 and the first age from 1 to 70; x = 15 with m = 8 is far too old. A
    // refused set is drawn again in full, but the names stay.
    if (x < 2 || a > oldest_first_age || a < 1) continue;
    return make_age_problem(names, x, d, m);
  }
}

DistanceProblem draw_distance_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  for (;;) {
    const std::vector<int> order = shell::shuffle_numbers(random, 6);
    const int u = 5 * order[0] + 40;
    const int v = 5 * order[1] + 40;
    // A lead of 1 hour is replaced by 3.
    const int h = order[2] == 1 ? 3 : order[2];
    if (catch_up_time_is_whole(u, v, h)) return make_distance_problem(names, u, v, h);
  }
}

// F runs from 6 to 14 and G from 2 to F + 1, so there can be one more of the second coin than of
// the first. Both types come from one shuffle, which keeps them different.
CoinProblem draw_coin_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  const std::vector<int> order = shell::shuffle_numbers(random, coin_type_count);
  const int F = rand_to(random, 9) + 5;
  const int G = rand_to(random, F) + 1;
  return make_coin_problem(names, order[0], order[1], F, G);
}

// Gives 2 to 5 integers starting from 1 to 61. An even draw makes them consecutive, an odd one
// sets the step to 2. Changing the order of the draws would change the problem that a given run of
// random numbers yields.
IntegerProblem draw_integer_problem(course::Random& random) {
  const NamePair names = draw_name_pair(random);
  const int n = rand_to(random, 4) + 1;
  const int a = rand_to(random, 61);
  const int s = rand_to(random, 61) % 2 == 0 ? 1 : 2;
  return make_integer_problem(names, n, a, s);
}

}  // namespace problem_solving
