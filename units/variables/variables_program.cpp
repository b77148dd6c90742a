#include "units/variables/variables_program.h"

#include "shell/lesson_flow.h"
#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "units/variables/answer_rules.h"
#include "units/variables/lessons.h"
#include "units/variables/problems.h"
#include "units/variables/problem_fields.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  CombiningProblem combining;
  SimplifyingProblem simplifying;
  EvaluatingProblem evaluating;
  WritingProblem writing;
};

shell::ProblemFields generate_problem(shell::UnitProgram& program, UnitProblems& problems) {
  shell::ShellState& shell = program.shell;
  shell::ProblemParts& parts = shell.problem;
  shell::clear_problem_letters(parts);
  const LetterTable letters(shell.shared.variable_letters);
  switch (shell.position.current_lesson) {
    case 1: {
      const CombiningProblem& p = problems.combining = draw_combining_problem(shell.random, letters);
      for (std::size_t i = 1; i <= 3; ++i) shell::set_problem_letter(parts, i, p.L[i], p.glyph[i]);
      return problem_fields(p);
    }
    case 2: {
      const SimplifyingProblem& p = problems.simplifying = draw_simplifying_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, p.L, p.glyph);
      return problem_fields(p);
    }
    case 3: {
      // The letter is drawn in the formulas but never typed in this lesson.
      const EvaluatingProblem& p = problems.evaluating = draw_evaluating_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, p.L, p.glyph);
      return problem_fields(p);
    }
    case 4: {
      const WritingProblem& p = problems.writing = draw_writing_problem(shell.random, letters);
      shell::set_problem_letter(parts, 1, p.L, p.glyph);
      return problem_fields(p);
    }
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
  unit.lessons[1] = combining_lesson(problems.combining);
  unit.lessons[2] = simplifying_lesson(problems.simplifying);
  unit.lessons[3] = evaluating_lesson(problems.evaluating);
  unit.lessons[4] = writing_lesson(problems.writing);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace variables
