#include "units/linear_equations/linear_equations_program.h"

#include "shell/lesson_flow.h"
#include "shell/shell_state.h"
#include "units/linear_equations/glyph_rules.h"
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

void set_problem_letter(shell::ProblemParts& parts, int index, const std::string& letter, int glyph) {
  parts.problem_variables[static_cast<std::size_t>(index)] = letter;
  parts.problem_variable_glyphs[static_cast<std::size_t>(index)] = glyph;
}

void generate_problem(shell::UnitProgram& program, UnitProblems& problems) {
  shell::ShellState& shell = program.shell;
  shell::ProblemParts& parts = shell.problem;
  for (int i = 1; i <= 3; ++i) set_problem_letter(parts, i, "", 0);
  const LetterTable letters(shell.shared.variable_letters);
  switch (shell.position.current_lesson) {
    case 1:
      problems.solving = draw_solving_problem(shell.random, letters);
      set_problem_letter(parts, 1, problems.solving.letter, problems.solving.glyph);
      break;
    case 2:
      problems.simplifying = draw_simplifying_problem(shell.random, letters);
      set_problem_letter(parts, 1, problems.simplifying.letter, problems.simplifying.glyph);
      break;
    case 3:
      problems.graphing = draw_graphing_problem(shell.random);
      // The graph's letters are printed as text, never drawn as glyphs.
      set_problem_letter(parts, 1, "y", 0);
      set_problem_letter(parts, 2, "x", 0);
      break;
    case 4:
      problems.word = draw_word_problem(shell.random, letters);
      set_problem_letter(parts, 1, problems.word.letter, problems.word.glyph);
      break;
    default:
      break;
  }
}

}  // namespace

void run_tamri13(platform::Platform& platform, course::SharedState& shared) {
  GlyphRules rules;
  UnitProblems problems;
  shell::Unit unit = unit_data();
  unit.rules = &rules;
  unit.generate_problem = [&problems](shell::UnitProgram& program) { generate_problem(program, problems); };
  unit.lessons[1] = [&problems](shell::UnitProgram& program, int mode) {
    solving_lesson(program, problems.solving, mode);
  };
  unit.lessons[2] = [&problems](shell::UnitProgram& program, int mode) {
    simplifying_lesson(program, problems.simplifying, mode);
  };
  unit.lessons[3] = [&problems](shell::UnitProgram& program, int mode) {
    graphing_lesson(program, problems.graphing, mode);
  };
  unit.lessons[4] = [&problems](shell::UnitProgram& program, int mode) {
    word_problem_lesson(program, problems.word, mode);
  };
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace linear_equations
