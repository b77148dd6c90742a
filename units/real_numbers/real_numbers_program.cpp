#include "units/real_numbers/real_numbers_program.h"

#include "shell/lesson_flow.h"
#include "shared/course_catalogue.h"
#include "shell/unit.h"
#include "units/real_numbers/unit_problem.h"
#include "units/real_numbers/real_numbers_rules.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// Lesson 3's panels sit 4 pixels lower between them, to leave room for the
// fraction in the upper one.
constexpr shell::Panel rational_upper_panel{{5, 32, 312, 79}, {7, 34, 310, 77}, 1, false};
constexpr shell::Panel rational_lower_panel{{25, 81, 295, 174}, {27, 83, 292, 172}, 2, true};

using LessonRoutine = void (*)(shell::UnitProgram&, const UnitProblem&, int mode);

// A lesson whose routine takes the mode, as the shell's screens of the modes.
shell::LessonScreens screens_of(LessonRoutine routine, const UnitProblem& problem) {
  return {
      .problem = {},
      .demonstration = [routine, &problem](shell::UnitProgram& program) { routine(program, problem, 1); },
      .with_help = [routine, &problem](shell::UnitProgram& program) { routine(program, problem, 2); },
      .final_answer =
          [routine, &problem](shell::UnitProgram& program) {
            routine(program, problem, program.shell.position.current_mode);
          },
  };
}

shell::Unit make_unit(RealNumbersRules& rules, UnitProblem& problem) {
  shell::Unit unit(course::unit_row(unit_key));
  unit.unit_title_x = unit_title_x;

  const std::vector<shell::Panel> standard{shell::standard_panels.upper, shell::standard_panels.lower};
  unit.lesson_panels[lesson_add_subtract] = standard;
  unit.lesson_panels[lesson_absolute_value] = standard;
  unit.lesson_panels[lesson_rational] = {rational_upper_panel, rational_lower_panel};
  // Lesson 2 draws its own two-column frame.
  unit.lesson_panels[lesson_multiply_divide] = {};

  unit.praise_rules = {
      {lesson_multiply_divide, shell::all_modes, shell::PraisePlacement::from_column, 19, 3, std::nullopt},
      {lesson_rational, shell::all_modes, shell::PraisePlacement::centred, 21, 0, std::nullopt},
      {0, shell::all_modes, shell::PraisePlacement::centred, 18, 0, std::nullopt},
  };
  // Intentionally keeps keys typed ahead: this unit does not drain the
  // keyboard before a problem.
  unit.discard_keys_before_problem = false;
  unit.rules = &rules;

  unit.generate_problem = [&problem](shell::UnitProgram& program) {
    return generate_unit_problem(program, problem);
  };
  unit.lessons[lesson_add_subtract] = screens_of(run_add_subtract, problem);
  unit.lessons[lesson_multiply_divide] = screens_of(run_multiply_divide, problem);
  unit.lessons[lesson_rational] = screens_of(run_rational_numbers, problem);
  unit.lessons[lesson_absolute_value] = screens_of(run_absolute_value, problem);
  return unit;
}

}  // namespace

void run(platform::Platform& platform, course::SharedState& shared) {
  RealNumbersRules rules;
  UnitProblem problem;
  const shell::Unit unit = make_unit(rules, problem);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace real_numbers
