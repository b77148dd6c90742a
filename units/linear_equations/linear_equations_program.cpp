#include "units/linear_equations/linear_equations_program.h"

#include "shell/lesson_flow.h"
#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "units/linear_equations/answer_rules.h"
#include "units/linear_equations/lessons.h"
#include "units/linear_equations/problems.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {

namespace {

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  SolvingProblem solving;
  SimplifyingProblem simplifying;
  GraphingProblem graphing;
  WordProblem word;
};

shell::ProblemFields solving_fields(const SolvingProblem& p) {
  return {{"a", p.a},           {"b", p.b},           {"c", p.c},
          {"letter", p.letter},    {"equation", p.equation()}, {"c_text", p.c_text},
          {"minus_c_text", p.minus_c_text}, {"a_letter_text", p.a_letter_text}, {"ab_text", p.ab_text},
          {"b_text", p.b_text},    {"a_text", p.a_text}};
}

shell::ProblemFields simplifying_fields(const SimplifyingProblem& p) {
  return {{"A", p.A},   {"B", p.B},   {"C", p.C},   {"D", p.D},   {"E", p.E},
          {"F", p.F},   {"G", p.G},   {"H", p.H},   {"R", p.R},   {"J", p.J},
          {"K", p.K},   {"variant", p.variant}, {"letter", p.letter}, {"equation", p.equation},
          {"distributed", p.distributed}, {"multiplied", p.multiplied}, {"moved", p.moved},
          {"combined", p.combined}, {"solution", p.solution}, {"A_text", p.A_text}};
}

shell::ProblemFields graphing_fields(const GraphingProblem& p) {
  shell::ProblemFields fields{{"m", p.m}, {"b", p.b}, {"equation", p.equation}};
  for (int i = 1; i <= 4; ++i) {
    const std::string point = "point" + std::to_string(i);
    fields.push_back({point + "_x", p.points[static_cast<std::size_t>(i)].x});
    fields.push_back({point + "_y", p.points[static_cast<std::size_t>(i)].y});
  }
  return fields;
}

shell::ProblemFields word_fields(const WordProblem& p) {
  return {{"phrase", p.phrase}, {"C", p.C},          {"X", p.X},
          {"V", p.V},           {"letter", p.letter},   {"sentence", p.sentence},
          {"equation", p.equation}, {"solution", p.solution}, {"X_text", p.X_text}};
}

shell::ProblemFields generate_problem(shell::UnitProgram& program, UnitProblems& problems) {
  shell::ShellState& shell = program.shell;
  shell::ProblemParts& parts = shell.problem;
  shell::clear_problem_letters(parts);
  const LetterTable letters(shell.shared.variable_letters);
  switch (shell.position.current_lesson) {
    case 1:
      problems.solving = draw_solving_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, problems.solving.letter, problems.solving.glyph);
      return solving_fields(problems.solving);
    case 2:
      problems.simplifying = draw_simplifying_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, problems.simplifying.letter, problems.simplifying.glyph);
      return simplifying_fields(problems.simplifying);
    case 3:
      problems.graphing = draw_graphing_problem(shell.random);
      // The graph's letters are printed as text, never drawn as glyphs.
      shell::set_problem_letter(parts, 1, "y", 0);
      shell::set_problem_letter(parts, 2, "x", 0);
      return graphing_fields(problems.graphing);
    case 4:
      problems.word = draw_word_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, problems.word.letter, problems.word.glyph);
      return word_fields(problems.word);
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
  unit.lessons[1] = solving_lesson(problems.solving);
  unit.lessons[2] = simplifying_lesson(problems.simplifying);
  unit.lessons[3] = graphing_lesson(problems.graphing);
  unit.lessons[4] = word_problem_lesson(problems.word);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace linear_equations
