// The Real Numbers program: the unit record with its rules, generator and
// lessons, run by the lesson shell.
#include "units/real_numbers/real_numbers_program.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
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
  // Both lessons draw into this one slot, so a problem generated for one replaces that of the
  // other.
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

// c is the product for both operations, so for a division it is the dividend and b the answer.
// expected_text goes out signed, such as "+12"; the form without the plus comes from
// typed_expected().
shell::ProblemFields sign_rule_fields(const SignRuleProblem& p) {
  return {{"a", p.a}, {"b", p.b}, {"c", p.c}, {"op", p.op}, {"problem_text", p.problem_text},
          {"expected_text", p.expected_text}};
}

// The worksheet pattern in print_rules.cpp uses the names numerator, denominator and right_part,
// so their spelling must stay the same in both places.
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

// The returned function holds a reference to the shell, so it must not outlive it. The callers
// here use it up within one generator call.
DrawFromOne dice(shell::ShellState& shell) {
  return [&shell](int limit) { return shell::random_from_one(shell.random, limit); };
}

shell::ProblemFields draw_two_numbers(shell::UnitProgram& program, TwoNumberProblem& p) {
  // Assigns into the existing object, since run() built the lesson screens from that same object
  // before a problem was drawn.
  p = generate_two_number_problem(dice(program.shell));
  return two_number_fields(p);
}

shell::ProblemFields draw_sign_rule(shell::UnitProgram& program, SignRuleProblem& p) {
  p = generate_sign_rule_problem(dice(program.shell));
  return sign_rule_fields(p);
}

shell::ProblemFields draw_fraction(shell::UnitProgram& program, FractionProblem& p) {
  shell::ShellState& shell = program.shell;
  // Takes the first character of the entry, as FractionProblem stores L in a single char; an empty
  // entry becomes '?'.
  const auto letter = [&shell](int k) {
    const std::string& text = shell.shared.variable_letters[static_cast<std::size_t>(k)];
    return text.empty() ? '?' : text[0];
  };
  p = generate_fraction_problem(dice(shell), letter);
  // The problem's letters: L and the two that follow it.
  for (int i = 1; i <= 3; ++i) {
    // A letter_glyph of 5 gives 5, 6 and 7. The generator's largest, 10, reaches index 12, so
    // variable_letters needs at least 13 entries.
    const int k = p.letter_glyph + i - 1;
    shell::set_problem_letter(shell.problem, static_cast<std::size_t>(i),
                              shell.shared.variable_letters[static_cast<std::size_t>(k)], k);
  }
  return fraction_fields(p);
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  // Lives for the whole run and is declared before the lessons, whose generators refer to it, so
  // it is destroyed after them.
  UnitProblem problem;
  const auto two_numbers = [&problem](shell::UnitProgram& program) { return draw_two_numbers(program, problem.two_numbers); };
  // The entries stand in lesson order, 1 to 4. Within an entry the generator and the screens must
  // use the same member of `problem`; otherwise the screens would show a problem that was not the
  // one just drawn.
  const shell::UnitLessons lessons{{
      {two_numbers, add_subtract_lesson(problem.two_numbers)},
      {[&problem](shell::UnitProgram& program) { return draw_sign_rule(program, problem.sign_rule); },
       multiply_divide_lesson(problem.sign_rule)},
      {[&problem](shell::UnitProgram& program) { return draw_fraction(program, problem.fraction); },
       rational_lesson(problem.fraction)},
      {two_numbers, absolute_value_lesson(problem.two_numbers)},
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace real_numbers
