/*
 * Ties each lesson's generator to its screens and to the fields written to the trace, then hands
 * all four lessons to the shell. One record per lesson lives in run(), and the lessons are built
 * from these records before anything has been drawn into them; each draw then refills its record.
 * Lesson 1 has three letters and so a draw function of its own, while the other three go through
 * one template.
 */
#include "units/variables/variables_program.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
#include "units/variables/answer_rules.h"
#include "units/variables/lessons.h"
#include "units/variables/problems.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

// The problem records as the trace shows them: every field under the
// record's own name, numbers as numbers, texts as texts.
shell::ProblemFields problem_fields(const CombiningProblem& p) {
  shell::ProblemFields fields;
  // Prefix and count give the names c1 to c6. The program test looks fields up by name, so a
  // renamed one fails there.
  shell::add_numbered_fields(fields, "c", p.c, 6);
  shell::add_numbered_fields(fields, "s", p.s, 3);
  shell::add_numbered_fields(fields, "L", p.L, 3);
  shell::add_numbered_fields(fields, "term", p.terms, 6);
  fields.push_back({"problem_text", p.problem_text});
  fields.push_back({"grouped_text", p.grouped_text});
  fields.push_back({"answer_text", p.answer_text});
  return fields;
}

shell::ProblemFields problem_fields(const SimplifyingProblem& p) {
  return {{"k", p.k},
          {"m", p.m},
          {"p", p.p},
          {"q", p.q},
          {"L", p.L},
          {"kFirst", p.kFirst},
          {"problem_text", p.problem_text},
          {"distributed_text", p.distributed_text},
          {"multiplied_text", p.multiplied_text},
          {"answer_text", p.answer_text}};
}

shell::ProblemFields problem_fields(const EvaluatingProblem& p) {
  return {{"a1", p.a1},
          {"a2", p.a2},
          {"a3", p.a3},
          {"L", p.L},
          {"product", p.product},
          {"value", p.value},
          {"expression_text", p.expression_text},
          {"substitution_text", p.substitution_text},
          {"substituted_text", p.substituted_text}};
}

shell::ProblemFields problem_fields(const WritingProblem& p) {
  // The record's op appears in the trace as "operator".
  shell::ProblemFields fields{{"L", p.L}, {"k", p.k}, {"row", p.row}, {"form", p.form},
                              {"operator", p.op}};
  shell::add_numbered_fields(fields, "piece", p.pieces, 4);
  fields.push_back({"sentence", p.sentence});
  fields.push_back({"expected", p.expected});
  fields.push_back({"alternative", p.alternative});
  return fields;
}

// The problem variables of the running unit: one problem of each lesson,
// the current lesson's freshly drawn before each problem.
struct UnitProblems {
  CombiningProblem combining;
  SimplifyingProblem simplifying;
  EvaluatingProblem evaluating;
  WritingProblem writing;
};

// The lesson whose record has one letter, L with its glyph.
template <class Problem>
shell::UnitLesson one_letter_lesson(Problem& record, Problem (*draw)(course::Random&, LetterTable),
                                    shell::LessonScreens screens) {
  // problem_fields is a set of overloads with no single type; the typed pointer picks the one for
  // Problem before it is passed on.
  shell::ProblemFields (*fields)(const Problem&) = problem_fields;
  return shell::one_letter_lesson(record, draw, &Problem::L, &Problem::glyph, fields, std::move(screens));
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  // Declared before the lessons, which refer to it, and alive until run_unit_lessons returns.
  UnitProblems problems;
  const shell::UnitLessons lessons{{
      {[&problems](shell::UnitProgram& program) {
         shell::ShellState& shell = program.shell;
         // The assignment yields the stored record, so p refers to problems.combining and not to a
         // temporary; the letters and trace fields below are read from the same record the lesson
         // was built on.
         const CombiningProblem& p = problems.combining = draw_combining_problem(shell.random, shell::fresh_problem_letters(shell));
         // All three letters are registered with their glyphs, counted from 1 as in the record.
         for (std::size_t i = 1; i <= 3; ++i) shell::set_problem_letter(shell.problem, i, p.L[i], p.glyph[i]);
         return problem_fields(p);
       },
       combining_lesson(problems.combining)},
      one_letter_lesson(problems.simplifying, draw_simplifying_problem, simplifying_lesson(problems.simplifying)),
      // The letter is drawn in the formulas but never typed in this lesson.
      one_letter_lesson(problems.evaluating, draw_evaluating_problem, evaluating_lesson(problems.evaluating)),
      one_letter_lesson(problems.writing, draw_writing_problem, writing_lesson(problems.writing)),
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace variables
