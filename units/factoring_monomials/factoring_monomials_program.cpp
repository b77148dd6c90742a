/*
 * Connects the unit's problem generators, lessons and answer rules to the shell's lesson runner.
 * For each problem a draw function fills a record, copies what the shell needs into its problem
 * parts and returns the values as named fields. The records live in run for the whole program and
 * are overwritten in place, so each new problem replaces the last one of its kind.
 */
#include "units/factoring_monomials/factoring_monomials_program.h"

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
#include "units/factoring_monomials/answer_rules.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

namespace {

// The problem variables of the running unit: the monomials of lessons 1
// to 3 and the polynomial of lesson 4, the current lesson's freshly drawn
// before each problem.
struct UnitProblems {
  // Lessons 1 to 3 share this record, so moving between them overwrites the previous lesson's
  // problem.
  MonomialProblem monomials;
  GcfProblem gcf;
};

// Slots count from 1, and slot 0 is left alone. AnswerRules checks typed letters against these
// same problem parts, so they have to be set before the student answers.
void set_problem_letters(shell::ProblemParts& parts, const ProblemLetters& letters) {
  for (std::size_t i = 1; i <= 3; ++i) shell::set_problem_letter(parts, i, letters.letters[i], letters.glyphs[i]);
}

// A problem of lessons 1 to 3 into the monomial record: its letters, and
// its coefficients as the operands (the correction in place of lesson 3
// looks for the second one's text).
shell::ProblemFields draw_monomials(shell::UnitProgram& program, MonomialProblem& p) {
  shell::ShellState& shell = program.shell;
  shell::ProblemParts& parts = shell.problem;
  const int lesson = shell.position.current_lesson;
  p = draw_monomial_problem(shell.random, lesson, LetterTable(shell.shared.variable_letters));
  set_problem_letters(parts, p.variables);
  // The coefficients are copied in lessons 1 and 2 as well, although monomial_fields reports them
  // only for lesson 3.
  parts.operands[1] = static_cast<float>(p.C1);
  parts.operands[2] = static_cast<float>(p.C2);
  parts.operands[3] = static_cast<float>(p.C3);
  // Has to follow the three assignments above, because the texts are made from the operands;
  // correction_prefix then compares the expected answer with the second text.
  shell::format_terms(parts, 3);
  return monomial_fields(p, lesson);
}

// Leaves the operands and their texts as an earlier lesson set them; correction_prefix looks at
// them only in lesson 3.
shell::ProblemFields draw_gcf(shell::UnitProgram& program, GcfProblem& p) {
  shell::ShellState& shell = program.shell;
  p = draw_gcf_problem(shell.random, LetterTable(shell.shared.variable_letters));
  set_problem_letters(shell.problem, p.variables);
  return gcf_fields(p);
}

}  // namespace

// The list grows with the lesson: lesson 1 stops at problem_kind, lesson 2 adds the three power
// fields, and lesson 3 adds those and the coefficient fields.
shell::ProblemFields monomial_fields(const MonomialProblem& p, int lesson) {
  shell::ProblemFields fields{{"problem_variables", p.variables.joined()}};
  shell::add_numbered_fields(fields, "E", p.exponents, 6);
  shell::add_numbered_fields(fields, "S", p.exponent_sums, 3);
  fields.push_back({"factor_1_text", p.factor_1_text});
  fields.push_back({"factor_2_text", p.factor_2_text});
  fields.push_back({"product_text", p.product_text});
  fields.push_back({"problem_kind", p.problem_kind});
  if (lesson >= 2) {
    fields.push_back({"power", p.power});
    fields.push_back({"power_problem", p.power_problem});
    fields.push_back({"power_answer", p.power_answer});
  }
  if (lesson == 3) {
    fields.push_back({"C1", p.C1});
    fields.push_back({"C2", p.C2});
    fields.push_back({"C3", p.C3});
    fields.push_back({"T1", p.T1});
    fields.push_back({"T2", p.T2});
    fields.push_back({"T3", p.T3});
    fields.push_back({"missing_factor_text", p.missing_factor_text});
    fields.push_back({"known_factor_text", p.known_factor_text});
    fields.push_back({"full_product_text", p.full_product_text});
  }
  return fields;
}

shell::ProblemFields gcf_fields(const GcfProblem& p) {
  return {{"problem_variables", p.variables.joined()},
          {"N1", p.N1},
          {"N2", p.N2},
          {"N3", p.N3},
          {"N6", p.N6},
          {"N8", p.N8},
          {"N9", p.N9},
          {"T2", p.T2},
          {"T3", p.T3},
          {"T6", p.T6},
          {"T8", p.T8},
          {"T9", p.T9},
          {"gcf_polynomial", p.gcf_polynomial},
          {"reduced_polynomial", p.reduced_polynomial},
          {"gcf_quotient", p.gcf_quotient},
          {"gcf_text", p.gcf_text}};
}

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  UnitProblems problems;
  // Captures problems by reference, as the lesson 4 function does, so the records must outlive the
  // call to run_unit_lessons; as locals of run they do.
  const auto monomials = [&problems](shell::UnitProgram& program) { return draw_monomials(program, problems.monomials); };
  // The order is the lesson order: three entries that draw monomials, then the polynomial one for
  // lesson 4. Each pairs a draw function with a lesson built on the same record, and mixing the
  // two would teach from a record that was not refilled.
  const shell::UnitLessons lessons{{
      {monomials, multiply_divide_lesson(problems.monomials)},
      {monomials, powers_lesson(problems.monomials)},
      {monomials, missing_factor_lesson(problems.monomials)},
      {[&problems](shell::UnitProgram& program) { return draw_gcf(program, problems.gcf); },
       gcf_lesson(problems.gcf)},
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace factoring_monomials
