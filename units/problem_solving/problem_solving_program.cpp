/*
 * Assembles the unit and hands it to the lesson shell. Each lesson joins a problem record, the
 * function that draws it, the function that lists its fields and the screens that show it. The
 * screens are bound to the records by reference, so run keeps the records alive as locals until
 * the shell returns.
 */
#include "units/problem_solving/problem_solving_program.h"

#include <string>

#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
#include "units/problem_solving/answer_rules.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/problems.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

// The problem records as the trace shows them: every field under the
// record's own name, numbers as numbers, texts as texts.
void add_names(shell::ProblemFields& fields, const NamePair& names) {
  // The names are listed as stored, in the possessive form, not cut by short_name.
  fields.push_back({"first_name", names.first});
  fields.push_back({"second_name", names.second});
}

// e1..e10, also the ones a lesson leaves empty.
void add_expected(shell::ProblemFields& fields, const std::array<std::string, 11>& e) {
  shell::add_numbered_fields(fields, "e", e, 10);
}


// Lower-case names carry numbers and upper-case ones their texts. With x = 5, m = 2 and d = 3, "a"
// is 13, "s" is 18 and "first_age" is 2x+3.
shell::ProblemFields age_fields(const AgeProblem& p) {
  shell::ProblemFields fields{{"x", p.x},  {"d", p.d},  {"m", p.m},  {"a", p.a},  {"s", p.s},
                              {"X", p.X},     {"A", p.A},     {"S", p.S},     {"D", p.D},     {"T", p.T},
                              {"P", p.P},     {"M", p.M},     {"first_age", p.first_age},
                              {"equation", p.equation},       {"problem_text", p.problem_text}};
  add_names(fields, p.names);
  return fields;
}

// e1 to e5 are the steps as shown, and e6 to e10 repeat them without blanks as the expected
// answers.
shell::ProblemFields distance_fields(const DistanceProblem& p) {
  shell::ProblemFields fields{{"u", p.u}, {"v", p.v}, {"h", p.h}, {"g", p.g}, {"D", p.D},
                              {"t", p.t}, {"U", p.U},    {"V", p.V},    {"H", p.H},    {"G", p.G},
                              {"DT", p.DT},  {"TT", p.TT},  {"problem_text", p.problem_text}};
  add_expected(fields, p.e);
  add_names(fields, p.names);
  return fields;
}

// make_coin_problem fills e3 to e9 only, so e1, e2 and e10 are listed as empty texts.
shell::ProblemFields coin_fields(const CoinProblem& p) {
  shell::ProblemFields fields{{"first_type", p.first_type},
                              {"second_type", p.second_type},
                              {"F", p.F},
                              {"G", p.G},
                              {"N", p.N},
                              {"total_cents", p.total_cents},
                              {"product_cents", p.product_cents},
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

// This record has no numbered steps. Its one asked equation goes in without blanks, as it is
// matched, not as the screen shows it.
shell::ProblemFields integer_fields(const IntegerProblem& p) {
  shell::ProblemFields fields{{"n", p.n},       {"a", p.a},   {"s", p.s},   {"sum", p.sum},
                              {"k", p.k},       {"NT", p.NT},    {"AT", p.AT},    {"ST", p.ST},
                              {"KT", p.KT},        {"kind", p.kind}, {"equation", p.equation},
                              {"problem_text", p.problem_text}};
  add_names(fields, p.names);
  return fields;
}

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  // These objects must stay in place while the lessons exist: a new problem has to overwrite its
  // record, since the screens keep referring to the same one.
  AgeProblem age;
  DistanceProblem distance;
  CoinProblem coin;
  IntegerProblem integer;
};

// The lesson whose record `draw` makes from the unit's random numbers.
template <class Problem>
shell::UnitLesson lesson_of(Problem& record, Problem (*draw)(course::Random&), shell::ProblemFields (*fields)(const Problem&),
                            shell::LessonScreens (*screens)(const Problem&)) {
  // screens(record) runs once, while the table is being built and before a problem has been drawn.
  // A lesson function may therefore only bind the record there; reading a value from it would give
  // nothing useful. The lambda copies the `draw` pointer, so it does not depend on this call's
  // parameters.
  return shell::unit_lesson(
      record, [draw](shell::UnitProgram& program) { return draw(program.shell.random); }, fields, screens(record));
}

}  // namespace

// `problems` is declared before `lessons`, so it is destroyed after the screens that refer to it.
void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  UnitProblems problems;
  // The entries stand in lesson order, 1 to 4, the same numbers that the problem builders pass to
  // phrase.
  const shell::UnitLessons lessons{{
      lesson_of(problems.age, draw_age_problem, age_fields, age_lesson),
      lesson_of(problems.distance, draw_distance_problem, distance_fields, distance_lesson),
      lesson_of(problems.coin, draw_coin_problem, coin_fields, coin_lesson),
      lesson_of(problems.integer, draw_integer_problem, integer_fields, integer_lesson),
  }};
  // The locals above must outlive this call, so it may not hand the lessons on to something that
  // runs after run returns.
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace problem_solving
