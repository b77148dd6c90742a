/*
 * Assembles the Polynomials unit and runs it in the shell. One record per lesson holds the current
 * problem; a draw function refills it, the lesson's screens read it, and a field function turns it
 * into named values. Drawing starts from a random first letter that is also entered among the
 * problem's letters, which the answer rules consult when drawing and accepting keys. The records
 * and rules live in run for as long as the shell is running the lessons.
 */
#include "units/polynomials/polynomials_program.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
#include "units/polynomials/answer_rules.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/problems.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

namespace {

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  SimplifyProblem simplify;
  CombineProblem combine;
  MultiplyProblem multiply;
  DegreeProblem degree;
};

// The names are plain strings, so the compiler will not notice one that no longer matches its
// member. The coefficients go in as a numbered series under "c", the rest one by one.
shell::ProblemFields simplify_fields(const SimplifyProblem& p) {
  shell::ProblemFields fields{{"L", p.L}, {"e1", p.e1}, {"e2", p.e2}};
  shell::add_numbered_fields(fields, "c", p.c, 6);
  fields.insert(fields.end(), {{"s1", p.s1},
                               {"s2", p.s2},
                               {"s3", p.s3},
                               {"problem_text", p.problem_text},
                               {"grouped_text", p.grouped_text},
                               {"answer_text", p.answer_text}});
  return fields;
}

// The operation is given as a word; any value other than add comes out as "subtract".
shell::ProblemFields combine_fields(const CombineProblem& p) {
  shell::ProblemFields fields{{"L", p.L}};
  shell::add_numbered_fields(fields, "c", p.c, 6);
  fields.push_back({"w", p.w});
  fields.push_back({"operation", std::string(p.operation == Operation::add ? "add" : "subtract")});
  shell::add_numbered_fields(fields, "P", p.P_text, 4);
  fields.insert(fields.end(), {{"top", p.top},
                               {"bottom", p.bottom},
                               {"changed_bottom", p.changed_bottom},
                               {"answer", p.answer},
                               {"problem_text", p.problem_text},
                               {"answer_text", p.answer_text}});
  return fields;
}

shell::ProblemFields multiply_fields(const MultiplyProblem& p) {
  return {{"L", p.L},
          {"a", p.a},
          {"b", p.b},
          {"s", p.s},
          {"c", p.c},
          {"first_factor", p.first_factor},
          {"second_factor", p.second_factor},
          {"problem_text", p.problem_text},
          {"first_partial_aligned", p.first_partial_aligned},
          {"first_partial_text", p.first_partial_text},
          {"second_partial_aligned", p.second_partial_aligned},
          {"second_partial_text", p.second_partial_text},
          {"product_aligned", p.product_aligned},
          {"product_text", p.product_text},
          {"first_caption", p.first_caption},
          {"second_caption", p.second_caption}};
}

// Letters and exponents are two numbered series of three, and the degree is given as a number
// rather than as its text.
shell::ProblemFields degree_fields(const DegreeProblem& p) {
  shell::ProblemFields fields;
  shell::add_numbered_fields(fields, "L", p.L, 3);
  shell::add_numbered_fields(fields, "e", p.e, 3);
  fields.insert(fields.end(), {{"coefficient", p.coefficient},
                               {"degree", p.degree},
                               {"monomial_text", p.monomial_text},
                               {"sum_text", p.sum_text}});
  return fields;
}

// The problem's letters cleared and its first letter drawn: every lesson
// starts from one letter of the table; its glyph number.
int draw_first_letter(shell::ShellState& shell) {
  shell::ProblemParts& parts = shell.problem;
  // Letters of the previous problem must go first. A leftover one would still count as a problem
  // letter and be accepted as an answer key.
  shell::clear_problem_letters(parts);
  const LetterTable letters(shell.shared.variable_letters);
  const int glyph = shell::random_from_one(shell.random, letter_choices);
  // The letter and its glyph number are stored together, both from the same draw, so that the
  // character typed and the shape drawn belong together.
  shell::set_problem_letter(parts, 1, letters[static_cast<std::size_t>(glyph)], glyph);
  return glyph;
}

LetterTable letter_table(const shell::ShellState& shell) { return LetterTable(shell.shared.variable_letters); }

// A fresh problem drawn by `draw` from a fresh first letter.
template <class Problem>
Problem draw_from_first_letter(shell::ShellState& shell, Problem (*draw)(course::Random&, int, LetterTable)) {
  // The letter must be drawn before the rest of the problem. Both take numbers from shell.random,
  // so swapping them would change which problems a given random sequence produces.
  const int glyph = draw_first_letter(shell);
  return draw(shell.random, glyph, letter_table(shell));
}

// The lesson whose problem is drawn from its first letter alone.
template <class Problem>
shell::UnitLesson first_letter_lesson(Problem& record, Problem (*draw)(course::Random&, int, LetterTable),
                                      shell::ProblemFields (*fields)(const Problem&), shell::LessonScreens screens) {
  // `draw` is captured by value because the lambda is used after this function has returned, when
  // a reference to the parameter would dangle.
  const auto draw_problem = [draw](shell::UnitProgram& program) { return draw_from_first_letter(program.shell, draw); };
  return shell::unit_lesson(record, draw_problem, fields, std::move(screens));
}

// The degree lesson's problem: its three letters become the problem's.
DegreeProblem draw_degree_lesson_problem(shell::UnitProgram& program) {
  DegreeProblem p = draw_from_first_letter(program.shell, draw_degree_problem);
  // L and glyphs are read from index 1. The loop overwrites slot 1, set by draw_first_letter, and
  // fills slots 2 and 3, which were cleared. Without it the monomial's other letters would not
  // belong to the problem, and the renderer would only move the pen past them.
  for (std::size_t i = 1; i <= 3; ++i) shell::set_problem_letter(program.shell.problem, i, p.L[i], p.glyphs[i]);
  return p;
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  // Declared before the lessons and kept until run returns, because the lessons hold references
  // into it.
  UnitProblems problems;
  // The order gives the lesson numbers: simplifying is 1, combining 2, multiplying 3 and degree 4.
  // The answer rules compare current_lesson with these numbers, so reordering the entries would
  // apply the wrong rules.
  const shell::UnitLessons lessons{{
      first_letter_lesson(problems.simplify, draw_simplify_problem, simplify_fields,
                          simplify_lesson(problems.simplify)),
      first_letter_lesson(problems.combine, draw_combine_problem, combine_fields, combine_lesson(problems.combine)),
      first_letter_lesson(problems.multiply, draw_multiply_problem, multiply_fields,
                          multiply_lesson(problems.multiply)),
      shell::unit_lesson(problems.degree, draw_degree_lesson_problem, degree_fields, degree_lesson(problems.degree)),
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace polynomials
