#include "units/real_numbers/real_numbers_program.h"

#include "shell/lesson_flow.h"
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

shell::Unit make_unit(RealNumbersRules& rules, UnitProblem& problem) {
  shell::Unit unit;
  unit.slot = unit_slot;
  unit.volume_menu = volume_menu_program;
  unit.unit_title_x = unit_title_x;
  for (std::size_t i = 1; i < contents_items.size(); ++i) unit.contents_items[i] = std::string(contents_items[i]);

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

  unit.generate_problem = [&problem](shell::UnitProgram& program) { generate_unit_problem(program, problem); };
  unit.lessons[lesson_add_subtract] = [&problem](shell::UnitProgram& program, int mode) {
    run_add_subtract(program, problem, mode);
  };
  unit.lessons[lesson_multiply_divide] = [&problem](shell::UnitProgram& program, int mode) {
    run_multiply_divide(program, problem, mode);
  };
  unit.lessons[lesson_rational] = [&problem](shell::UnitProgram& program, int mode) {
    run_rational_numbers(program, problem, mode);
  };
  unit.lessons[lesson_absolute_value] = [&problem](shell::UnitProgram& program, int mode) {
    run_absolute_value(program, problem, mode);
  };
  return unit;
}

}  // namespace

void run_tamri11(platform::Platform& platform, course::SharedState& shared) {
  RealNumbersRules rules;
  UnitProblem problem;
  const shell::Unit unit = make_unit(rules, problem);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace real_numbers
