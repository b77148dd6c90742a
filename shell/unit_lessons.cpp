/*
 * Fits a table of lessons counted from 0 into the shell's unit record, which counts them from 1,
 * and runs the unit program with it.
 */
#include "shell/unit_lessons.h"

#include "shell/lesson_flow.h"
#include "shell/problem_building.h"

namespace shell {

void run_unit_lessons(platform::Platform& platform, course::SharedState& shared, Unit unit, UnitRules& rules,
                      const UnitLessons& lessons) {
  unit.rules = &rules;
  // The table is held by reference, so it must outlive the run. A lesson number outside it draws
  // nothing and returns no fields.
  unit.generate_problem = [&lessons](UnitProgram& program) -> ProblemFields {
    const int lesson = program.shell.position.current_lesson;
    if (lesson < 1 || lesson > course::lessons_per_unit) return {};
    return lessons[static_cast<std::size_t>(lesson - 1)].draw(program);
  };
  for (int lesson = 1; lesson <= course::lessons_per_unit; ++lesson)
    unit.lessons[static_cast<std::size_t>(lesson)] = lessons[static_cast<std::size_t>(lesson - 1)].screens;
  run_unit_program(platform, shared, unit);
}

std::span<const std::string, 16> fresh_problem_letters(ShellState& shell) {
  clear_problem_letters(shell.problem);
  return shell.shared.variable_letters;
}

}  // namespace shell
