/*
 * Binds the unit's four lessons to one set of problem variables and hands them to the shell to
 * run. For a new problem, a lesson's draw step overwrites its variable and returns the values as
 * named fields. The lesson's screens were built earlier from a reference to the same variable,
 * while it still held default values, so they depend on that variable being refilled in place.
 */
#include "units/linear_equations/linear_equations_program.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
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

// spoken_forms() refers to these values by name, as in {equation}, so renaming a field here means
// changing the words there as well.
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
  // Builds the names point1_x, point1_y up to point4_y. Counting starts at 1 because slot 0 of
  // points is unused, and the spoken form of lesson 3 relies on this exact spelling.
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

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  // The lesson table below refers to problems by reference, so both locals have to stay alive
  // until run_unit_lessons returns.
  AnswerRules rules;
  UnitProblems problems;
  const shell::UnitLessons lessons{{
      shell::one_letter_lesson(problems.solving, draw_solving_problem, &SolvingProblem::letter, &SolvingProblem::glyph,
                               solving_fields, solving_lesson(problems.solving)),
      shell::one_letter_lesson(problems.simplifying, draw_simplifying_problem, &SimplifyingProblem::letter,
                               &SimplifyingProblem::glyph, simplifying_fields, simplifying_lesson(problems.simplifying)),
      {[&problems](shell::UnitProgram& program) {
         // Graphing has its own draw step because its problem has no letter or glyph member for
         // one_letter_lesson to point at. The fixed letters y and x are set after the fresh ones,
         // so they are what this problem ends up with.
         shell::ShellState& shell = program.shell;
         shell::fresh_problem_letters(shell);
         problems.graphing = draw_graphing_problem(shell.random);
         // The graph's letters are printed as text, never drawn as glyphs.
         shell::set_problem_letter(shell.problem, 1, "y", 0);
         shell::set_problem_letter(shell.problem, 2, "x", 0);
         return graphing_fields(problems.graphing);
       },
       graphing_lesson(problems.graphing)},
      shell::one_letter_lesson(problems.word, draw_word_problem, &WordProblem::letter, &WordProblem::glyph, word_fields,
                               word_problem_lesson(problems.word)),
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace linear_equations
