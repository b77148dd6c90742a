/*
 * Poses the current lesson's problem with draws from the shell's own random stream, so the run's
 * seed decides it. The lesson selects which part of the record is overwritten, and the other parts
 * keep their old contents.
 */
#include "units/real_numbers/unit_problem.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

void generate_unit_problem(shell::UnitProgram& program, UnitProblem& problem) {
  shell::ShellState& state = program.shell;
  const DrawFromOne draw = [&state](int limit) { return shell::random_from_one(state.random, limit); };
  switch (state.position.current_lesson) {
    case lesson_multiply_divide:
      problem.sign_rule = generate_sign_rule_problem(draw);
      break;
    case lesson_rational: {
      const auto letter = [&state](int k) {
        const std::string& text = state.shared.variable_letters[static_cast<std::size_t>(k)];
        return text.empty() ? '?' : text[0];
      };
      problem.fraction = generate_fraction_problem(draw, letter);
      // The problem's letters: L and the two that follow it.
      for (int i = 1; i <= 3; ++i) {
        // The first pass gives the problem's own letter: with letter_glyph 5, slots 1 to 3 receive
        // letters 5, 6 and 7, so the table must reach two places past it.
        const int k = problem.fraction.letter_glyph + i - 1;
        state.problem.problem_variables[static_cast<std::size_t>(i)] =
            state.shared.variable_letters[static_cast<std::size_t>(k)];
        state.problem.problem_variable_glyphs[static_cast<std::size_t>(i)] = k;
      }
      break;
    }
    default:
      problem.two_numbers = generate_two_number_problem(draw);
      break;
  }
}

}  // namespace real_numbers
