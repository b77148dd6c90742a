// The Real Numbers program: the unit record with its rules, generator and
// lessons, run by the lesson shell.
#include "units/real_numbers/real_numbers_program.h"

#include "shell/lesson_flow.h"
#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "units/real_numbers/answer_rules.h"
#include "units/real_numbers/lessons.h"
#include "units/real_numbers/problems.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// The problem record of the running unit: one problem at a time,
// overwritten by every generation. Only the part of the current lesson is
// meaningful.
struct UnitProblem {
  TwoNumberProblem two_numbers;  // lessons 1 and 4
  SignRuleProblem sign_rule;     // lesson 2
  FractionProblem fraction;      // lesson 3
};

shell::ProblemFields two_number_fields(const TwoNumberProblem& p) {
  return {{"a", p.a},           {"b", p.b},           {"op", p.op},
          {"sum", p.sum},       {"difference", p.difference}, {"neg_b", p.neg_b},
          {"a_text", p.a_text},    {"b_text", p.b_text},    {"sum_text", p.sum_text},
          {"difference_text", p.difference_text}, {"neg_b_text", p.neg_b_text}};
}

shell::ProblemFields sign_rule_fields(const SignRuleProblem& p) {
  return {{"a", p.a}, {"b", p.b}, {"c", p.c}, {"op", p.op}, {"problem_text", p.problem_text},
          {"expected_text", p.expected_text}};
}

shell::ProblemFields fraction_fields(const FractionProblem& p) {
  return {{"form", p.form},
          {"letter", std::string(1, p.letter)},
          {"a", p.a},
          {"b", p.b},
          {"c", p.c},
          {"d", p.d},
          {"numerator", p.numerator},
          {"denominator", p.denominator},
          {"right_part", p.right_part},
          {"step1_text", p.step1_text},
          {"multiplied_text", p.multiplied_text},
          {"solution_text", p.solution_text},
          {"alternative", p.alternative}};
}

// Fills the problem record for position.current_lesson; returns its fields
// for the trace.
shell::ProblemFields generate_problem(shell::UnitProgram& program, UnitProblem& problem) {
  shell::ShellState& shell = program.shell;
  const DrawFromOne draw = [&shell](int limit) { return shell::random_from_one(shell.random, limit); };
  switch (shell.position.current_lesson) {
    case lesson_multiply_divide:
      problem.sign_rule = generate_sign_rule_problem(draw);
      return sign_rule_fields(problem.sign_rule);
    case lesson_rational: {
      const auto letter = [&shell](int k) {
        const std::string& text = shell.shared.variable_letters[static_cast<std::size_t>(k)];
        return text.empty() ? '?' : text[0];
      };
      problem.fraction = generate_fraction_problem(draw, letter);
      // The problem's letters: L and the two that follow it.
      for (int i = 1; i <= 3; ++i) {
        const int k = problem.fraction.letter_glyph + i - 1;
        shell::set_problem_letter(shell.problem, static_cast<std::size_t>(i),
                                  shell.shared.variable_letters[static_cast<std::size_t>(k)], k);
      }
      return fraction_fields(problem.fraction);
    }
    default:
      problem.two_numbers = generate_two_number_problem(draw);
      return two_number_fields(problem.two_numbers);
  }
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  UnitProblem problem;
  shell::Unit unit = unit_data();
  unit.rules = &rules;
  unit.generate_problem = [&problem](shell::UnitProgram& program) { return generate_problem(program, problem); };
  unit.lessons[lesson_add_subtract] = add_subtract_lesson(problem.two_numbers);
  unit.lessons[lesson_multiply_divide] = multiply_divide_lesson(problem.sign_rule);
  unit.lessons[lesson_rational] = rational_lesson(problem.fraction);
  unit.lessons[lesson_absolute_value] = absolute_value_lesson(problem.two_numbers);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace real_numbers
