#include "units/problem_solving/problem_solving_program.h"

#include "shell/lesson_flow.h"
#include "shell/shell_state.h"
#include "units/problem_solving/answer_rules.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/problem_fields.h"
#include "units/problem_solving/problems.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

namespace {

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  AgeProblem age;
  DistanceProblem distance;
  CoinProblem coin;
  IntegerProblem integer;
};

shell::ProblemFields generate_problem(shell::UnitProgram& program, UnitProblems& problems) {
  course::Random& random = program.shell.random;
  switch (program.shell.position.current_lesson) {
    case lesson_age:
      problems.age = draw_age_problem(random);
      return age_fields(problems.age);
    case lesson_distance:
      problems.distance = draw_distance_problem(random);
      return distance_fields(problems.distance);
    case lesson_coin:
      problems.coin = draw_coin_problem(random);
      return coin_fields(problems.coin);
    case lesson_integer:
      problems.integer = draw_integer_problem(random);
      return integer_fields(problems.integer);
    default:
      return {};
  }
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  UnitProblems problems;
  shell::Unit unit = unit_data();
  unit.rules = &rules;
  unit.generate_problem = [&problems](shell::UnitProgram& program) { return generate_problem(program, problems); };
  unit.lessons[lesson_age] = age_lesson(problems.age);
  unit.lessons[lesson_distance] = distance_lesson(problems.distance);
  unit.lessons[lesson_coin] = coin_lesson(problems.coin);
  unit.lessons[lesson_integer] = integer_lesson(problems.integer);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace problem_solving
