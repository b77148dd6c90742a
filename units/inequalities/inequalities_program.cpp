// The unit program: one problem record drawn anew before every problem,
// traced under the record's names and shown by the four lessons.
#include "units/inequalities/inequalities_program.h"

#include <string>

#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_lessons.h"
#include "units/inequalities/answer_rules.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

// A number as the course prints it, so the trace shows .08, not the
// nearest binary fraction.
double course_number(float value) { return std::stod(shell::number_text(value)); }

}  // namespace

shell::ProblemFields problem_fields(const Problem& p) {
  shell::ProblemFields fields;
  shell::add_numbered_fields(fields, "N", p.N, 10, course_number);
  shell::add_numbered_fields(fields, "P", p.P, 9);
  fields.push_back({"letter", p.letter});
  if (p.lesson == 4) {
    fields.push_back({"story_name", p.story_name});
    fields.push_back({"word_problem_kind", p.word_problem_kind});
    fields.push_back({"sign", p.word_sign});
    fields.push_back({"unit_word", p.unit_word});
    fields.push_back({"story_text", p.story_text});
    return fields;
  }
  fields.push_back({"posed_sign_1", p.posed_sign_1});
  fields.push_back({"solution_sign_1", p.solution_sign_1});
  fields.push_back({"posed_sign_2", p.posed_sign_2});
  fields.push_back({"solution_sign_2", p.solution_sign_2});
  fields.push_back({"boundary_1", course_number(p.boundary_1)});
  fields.push_back({"boundary_2", course_number(p.boundary_2)});
  fields.push_back({"fraction_flag", p.fraction_flag});
  fields.push_back({"fraction_note", p.fraction_note});
  return fields;
}

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  Problem problem;
  // One record serves every lesson: the generator draws the current one's.
  const auto draw = [&problem](shell::UnitProgram& program) {
    shell::ShellState& shell = program.shell;
    problem = generate_problem(shell.position.current_lesson, course_dice(shell.random),
                               LetterTable(shell.shared.variable_letters));
    shell::clear_problem_letters(shell.problem);
    shell::set_problem_letter(shell.problem, 1, problem.letter, problem.glyph);
    return problem_fields(problem);
  };
  const shell::UnitLessons lessons{{
      {draw, solving_lesson(problem)},
      {draw, combining_lesson(problem)},
      {draw, absolute_value_lesson(problem)},
      {draw, word_problem_lesson(problem)},
  }};
  shell::run_unit_lessons(platform, shared, unit_data(), rules, lessons);
}

}  // namespace inequalities
