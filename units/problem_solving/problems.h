// The problems of the Problem Solving unit: what the generator draws for
// each lesson and every text a lesson shows or expects. Pure data and pure
// functions over a random source, kept apart from the screen so that the
// rules (ranges, redraws, texts, the solution) can be checked directly.
// Money is held in whole cents and times as exact quotients, so every text
// is exact.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shared/random.h"

namespace problem_solving {

// Possessive name without its "'s": Jack's gives Jack.
std::string short_name(std::string_view possessive);

// Two neighbouring names of the lesson texts: pair k (1..7) is the first
// name k and the second name k + 1 (John's and Jack's up to Jim's and
// Phil's).
struct NamePair {
  int k = 1;
  std::string first;   // e.g. John's
  std::string second;  // e.g. Jack's
  std::string short_first() const { return short_name(first); }
  std::string short_second() const { return short_name(second); }
};
NamePair make_name_pair(int k);

// Lesson 1: the second name's age is x, the first name's a = m·x + d, the
// sum of the ages s.
struct AgeProblem {
  NamePair names;
  int x = 0;  // 2..15
  int d = 0;  // ±1..10
  int m = 0;  // 1..8
  int a = 0;  // 1..70
  int s = 0;
  std::string X, A, S;  // texts of x, a, s
  std::string D;        // digits of |d|
  std::string T;        // d as a signed term: +3, -4
  std::string P;        // " more than" or " less than"
  std::string M;        // m, or empty when m is 1
  std::string problem_text;    // up to "... The sum of their ages is 27"
  std::string first_age;       // M x T, e.g. 2x+3
  std::string shown_equation;  // x + (2x+3) = 27
  std::string equation;        // x+(2x+3)=27, as it is typed
};
AgeProblem make_age_problem(const NamePair& names, int x, int d, int m);

// Lesson 2: the slower driver (speed u) starts h hours ahead; the faster
// one (speed v) catches up after t hours: u·(t + h) = v·t.
struct DistanceProblem {
  NamePair names;
  int u = 0;  // the slower speed, 45..65
  int v = 0;  // the faster speed, 50..70
  int h = 0;  // head start in hours, 2..6
  int g = 0;  // the first drawn speed minus the second (its sign is never shown)
  int D = 0;  // h·u, the head start in miles
  int t = 0;  // D / g (its sign is never shown)
  std::string U, V, H, G, DT, TT;
  // e1..e10 (index 0 unused): the two distances, the equation, the
  // combined equation, the solution; e6..e10 the same without blanks.
  std::array<std::string, 11> e{};
  std::string problem_text;
};
// Whether speeds drawn in the order u, v with head start h (before the
// slower one is put first) give a whole number of hours.
bool catch_up_time_is_whole(int u, int v, int h);
// From the speeds in the order drawn; the time must be whole.
DistanceProblem make_distance_problem(const NamePair& names, int u, int v, int h);

// Lesson 3: F coins of the first type and G of the second, N in all, worth
// total_cents; c stands for F.
struct CoinProblem {
  NamePair names;
  int first_type = 0;   // 1..5, into the coin tables
  int second_type = 0;  // never the first
  int F = 0;            // 6..14
  int G = 0;            // 2..F + 1
  int N = 0;
  long long total_cents = 0;
  long long product_cents = 0;  // N times the second coin's value
  std::string C1, C2, NT;
  std::string PT;  // the product without trailing zeros: .9, 2.25, 3
  std::string W;   // the total with two decimals: 3.30
  std::string Q1, Q2;  // the coin value texts: .50, .10
  std::string first_coin, second_coin;  // capitalised coin names: Half dollars
  // e3..e9 (index 0 unused; e1, e2 and e10 stay empty).
  std::array<std::string, 11> e{};
  std::string problem_text;
};
CoinProblem make_coin_problem(const NamePair& names, int first_type, int second_type, int F, int G);

// Lesson 4: n consecutive integers (s = 1) or consecutive odd or even
// integers (s = 2) from a, adding up to sum = n·a + k.
struct IntegerProblem {
  NamePair names;  // drawn with every problem, not shown here
  int n = 0;       // 2..5
  int a = 0;       // 1..61
  int s = 0;       // 1 or 2
  int sum = 0;
  int k = 0;       // s·n·(n - 1)/2
  std::string NT, AT, ST, KT;
  std::string kind;            // "", "odd " or "even "
  std::string problem_text;
  std::string shown_equation;  // 3x + 6 = 45; 5x +20 = 85
  std::string equation;        // 3x+6=45, as it is typed
  int offset(int i) const { return (i - 1) * s; }
  int value(int i) const { return a + offset(i); }
};
IntegerProblem make_integer_problem(const NamePair& names, int n, int a, int s);

// Each problem as the screen poses it in `language`: one message of the
// catalogue with the problem's names and numbers in its places. The
// English is the problem text (the age problem's with its question, "Find
// their ages.", which the problem text leaves out).
std::string posed_text(const AgeProblem& p, course::Language language);
std::string posed_text(const DistanceProblem& p, course::Language language);
std::string posed_text(const CoinProblem& p, course::Language language);
std::string posed_text(const IntegerProblem& p, course::Language language);

// The generators: a fresh random problem of each lesson, each with a new
// name pair drawn first; a redraw after a rejected draw keeps the names.
// The age generator also draws again when the first age would be 0 or
// less, which would make the texts disagree with the problem.
AgeProblem draw_age_problem(course::Random& random);
DistanceProblem draw_distance_problem(course::Random& random);
CoinProblem draw_coin_problem(course::Random& random);
IntegerProblem draw_integer_problem(course::Random& random);

}  // namespace problem_solving
