/*
 * Supplies the unit's message texts and assembles the record the shell runs it from. The record
 * starts from the catalogue row and then takes on panels, praise positions, spoken forms and print
 * rules, while messages are kept in English and translated only when looked up.
 */
#include "units/variables/unit_tables.h"

#include "units/variables/print_rules.h"
#include "units/variables/spoken_forms.h"

#include "shared/course_catalogue.h"

namespace variables {

// The order must match the numbers in namespace message, which index this array directly.
const std::array<std::string_view, 12> unit_messages{
    "",
    N_("The answer is:"),
    N_("Enter the answer."),
    N_("Alphabetize the variables."),
    N_("(Use pencil and paper to calculate your answer.)"),
    N_("Enter the final answer."),
    N_("Write the expression step by step."),
    N_("Step {1}:"),
    N_("The correct answer is:"),
    N_("Multiply each number inside the parentheses by {1}."),
    N_("Combine like terms, putting the variable first."),
    N_("Write the expression."),
};

// A number outside 0 to 11 throws from at().
std::string_view message_text(const course::SharedState& shared, int number) {
  return course::tr(shared, unit_messages.at(static_cast<std::size_t>(number)));
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  unit.praise_rules = {
      {0, shell::modes(1, 2), PraisePlacement::centred, 21, 0, {}},
      {0, shell::modes(3, 4), PraisePlacement::centred, 19, 0, {}},
  };
  unit.mode_menu_beeps = true;
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace variables
