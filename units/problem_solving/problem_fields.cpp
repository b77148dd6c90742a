/*
 * Flattens a problem record into a list of name and value pairs. Each function lists the record's
 * own numbers and texts first, then e1 to e10 for the distance and coin records, and the two names
 * last.
 */
#include "units/problem_solving/problem_fields.h"

#include <string>

namespace problem_solving {

namespace {

// Widens the int members, so that they enter the list with the same type as the long long cent
// amounts.
long long n(long long value) { return value; }

void add_names(shell::ProblemFields& fields, const NamePair& names) {
  fields.push_back({"first_name", names.first});
  fields.push_back({"second_name", names.second});
}

// e1..e10, also the ones a lesson leaves empty.
void add_expected(shell::ProblemFields& fields, const std::array<std::string, 11>& e) {
  // Slot 0 of the array is skipped, so a field's number equals its index.
  for (int i = 1; i <= 10; ++i) fields.push_back({"e" + std::to_string(i), e[static_cast<std::size_t>(i)]});
}

}  // namespace

// Names differ by case alone: "x" is the number and "X" its text, so a lookup must respect case.
// The spaced shown_equation is not listed.
shell::ProblemFields age_fields(const AgeProblem& p) {
  shell::ProblemFields fields{{"x", n(p.x)},  {"d", n(p.d)},  {"m", n(p.m)},  {"a", n(p.a)},  {"s", n(p.s)},
                              {"X", p.X},     {"A", p.A},     {"S", p.S},     {"D", p.D},     {"T", p.T},
                              {"P", p.P},     {"M", p.M},     {"first_age", p.first_age},
                              {"equation", p.equation},       {"problem_text", p.problem_text}};
  add_names(fields, p.names);
  return fields;
}

// "D" is the head start distance as a number and "DT" its text, whereas "G" is the text of "g".
shell::ProblemFields distance_fields(const DistanceProblem& p) {
  shell::ProblemFields fields{{"u", n(p.u)}, {"v", n(p.v)}, {"h", n(p.h)}, {"g", n(p.g)}, {"D", n(p.D)},
                              {"t", n(p.t)}, {"U", p.U},    {"V", p.V},    {"H", p.H},    {"G", p.G},
                              {"DT", p.DT},  {"TT", p.TT},  {"problem_text", p.problem_text}};
  add_expected(fields, p.e);
  add_names(fields, p.names);
  return fields;
}

// Here "G" is a number, the count of second coins, unlike in the distance record.
shell::ProblemFields coin_fields(const CoinProblem& p) {
  shell::ProblemFields fields{{"first_type", n(p.first_type)},
                              {"second_type", n(p.second_type)},
                              {"F", n(p.F)},
                              {"G", n(p.G)},
                              {"N", n(p.N)},
                              {"total_cents", n(p.total_cents)},
                              {"product_cents", n(p.product_cents)},
                              {"C1", p.C1},
                              {"C2", p.C2},
                              {"NT", p.NT},
                              {"PT", p.PT},
                              {"W", p.W},
                              {"problem_text", p.problem_text}};
  add_expected(fields, p.e);
  add_names(fields, p.names);
  return fields;
}

// "s" is the step between the integers and "sum" their total; in the age record "s" is the sum.
// "kind" is empty when the step is 1.
shell::ProblemFields integer_fields(const IntegerProblem& p) {
  shell::ProblemFields fields{{"n", n(p.n)},       {"a", n(p.a)},   {"s", n(p.s)},   {"sum", n(p.sum)},
                              {"k", n(p.k)},       {"NT", p.NT},    {"AT", p.AT},    {"ST", p.ST},
                              {"KT", p.KT},        {"kind", p.kind}, {"equation", p.equation},
                              {"problem_text", p.problem_text}};
  add_names(fields, p.names);
  return fields;
}

}  // namespace problem_solving
