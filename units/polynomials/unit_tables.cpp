/*
 * Holds the unit's numbered texts and assembles the record through which the shell gets its
 * titles, panels, praise positions, spoken forms and print rules. Texts are stored in English and
 * translated only on lookup, when the caller passes the shared state. Spoken forms and print rules
 * are built elsewhere and attached as unit_data fills the record.
 */
#include "units/polynomials/unit_tables.h"

#include "units/polynomials/print_rules.h"
#include "units/polynomials/spoken_forms.h"

#include "shared/course_catalogue.h"
#include "shared/messages.h"

namespace polynomials {

// The position in this list is the message number, so the order must match the constants in
// namespace message: multiply is 14, the last entry. Inserting a text in the middle shifts every
// later one.
const std::array<std::string, 15> messages{
    "",
    N_("The answer is:"),
    N_("Enter the answer."),
    N_("Enter the final answer."),
    N_("Use pencil and paper to calculate your answer."),
    N_("Add:"),
    N_("Subtract:"),
    N_("Use descending order of exponents."),
    N_("Combine like terms."),
    N_("Write the problem vertically."),
    N_("Change the bottom signs when subtracting."),
    N_("The degree of a monomial is the sum of the exponents of all of its variables."),
    N_("Find the degree of this monomial."),
    N_("Add the exponents."),
    N_("Multiply:"),
};

// Because of at(), a number outside 0..14 throws std::out_of_range; a negative one becomes a huge
// index in the cast and throws too.
const std::string& message_text(int number) { return messages.at(static_cast<std::size_t>(number)); }

std::string_view message_text(const course::SharedState& shared, int number) {
  return course::tr(shared, message_text(number));
}

shell::Box bottom_clear_strip(int lesson) {
  return lesson == 2 ? shell::Box{7, 143, 310, 172} : shell::Box{7, 148, 310, 172};
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  unit.lesson_title_centre_x = lesson_title_centre_x;
  unit.error_message_row = error_message_row;
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  unit.praise_rules = {
      // Above the column work, which fills the lower panel.
      {3, shell::modes(2), PraisePlacement::centred, 9, 0, {}},
      {4, shell::all_modes, PraisePlacement::centred, 19, 0, {}},
      {0, shell::all_modes, PraisePlacement::centred, 21, 0, {}},
  };
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace polynomials
