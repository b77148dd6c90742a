// Every text the lessons draw stays inside its panel, over many draws of
// each generator: the width a formula takes is measured with the unit's own
// renderer, not estimated from its length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/lesson_screen.h"
#include "startup/shared_tables.h"
#include "testing/shell_fixture.h"
#include "units/linear_equations/answer_rules.h"
#include "units/linear_equations/problems.h"

namespace linear_equations {
namespace {

using Fixture = shell::testing::BasicShellFixture<AnswerRules>;

struct Extent {
  int left = 0;
  int right = 0;
};

// Where a formula centred on centre_x starts and where the pen ends.
Extent centred_extent(Fixture& f, const std::string& text, int centre_x) {
  const int left = shell::centred_start_x(text, centre_x);
  shell::draw_formula(*f.state, text, left, 100);
  return {left, f.state->pen.pen_x};
}

TEST(PanelFit, SimplifyingStepsStayInsideTheirPanels) {
  Fixture f("", 2, 1);
  course::SharedState tables;
  startup::fill_text_tables(tables);
  f.shared.variable_letters = tables.variable_letters;
  const LetterTable letters(f.shared.variable_letters);
  course::Random random(2026);
  constexpr int lower_left = 27, lower_right = 292, upper_left = 7, upper_right = 310;
  for (int draw = 0; draw < 20000; ++draw) {
    const SimplifyingProblem p = draw_simplifying_problem(random, letters);
    f.state->problem.problem_variables[1] = p.letter;
    f.state->problem.problem_variable_glyphs[1] = p.glyph;
    const Extent problem = centred_extent(f, p.equation, 150);
    ASSERT_GE(problem.left, upper_left) << p.equation;
    ASSERT_LE(problem.right, upper_right) << p.equation;
    for (const std::string* step : {&p.distributed, &p.multiplied, &p.moved, &p.combined, &p.solution}) {
      const Extent at = centred_extent(f, *step, 160);
      ASSERT_GE(at.left, lower_left) << *step << " of " << p.equation;
      ASSERT_LE(at.right, lower_right) << *step << " of " << p.equation;
    }
  }
}

}  // namespace
}  // namespace linear_equations
