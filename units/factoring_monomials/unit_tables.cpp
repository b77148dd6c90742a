/*
 * Holds the unit's numbered texts and assembles the record that the shell runs. The texts stay in
 * English in one array; one lookup returns them as stored, the other passes the stored text
 * through the course's translation. The record starts from the catalogue row, then gets its
 * panels, praise rows, spoken forms and print rules.
 */
#include "units/factoring_monomials/unit_tables.h"

#include "units/factoring_monomials/print_rules.h"
#include "units/factoring_monomials/spoken_forms.h"

#include "shared/course_catalogue.h"

namespace factoring_monomials {

// Positions must match the text:: constants; the blank entry 0 lets those numbers index directly.
const std::array<std::string, 17> lesson_texts{
    "",
    N_("The answer is:"),
    N_("Enter the answer."),
    N_("(Alphabetize the variables.)"),
    N_("Use pencil and paper to calculate your answer."),
    N_("Enter the final answer."),
    N_("Multiply:"),
    N_("Divide:"),
    N_("To multiply powers with the same base, add the exponents."),
    N_("To divide powers with the same base, subtract exponents."),
    N_("Multiply the exponents to simplify a power of a power."),
    N_("Simplify:"),
    N_("Divide the coefficients by {1}."),
    N_("Find the missing factor."),
    N_("Find the GCF of the coefficients."),
    N_("Find the highest power of {1}."),
    N_("The Greatest Common Factor is {1}."),
};

// A number outside 0 to 16 throws std::out_of_range; a negative one becomes a huge index in the
// cast.
const std::string& lesson_text(int number) { return lesson_texts.at(static_cast<std::size_t>(number)); }

std::string_view lesson_text(const course::SharedState& shared, int number) {
  return course::tr(shared, lesson_text(number));
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  // Keys typed ahead are kept for the next problem; error messages start
  // on row 18, below the upper panel's work.
  unit.discard_keys_before_problem = false;
  unit.error_message_row = 18;
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  // Lesson 0 stands for the lessons without a row of their own, here 3 and 4.
  unit.praise_rules = {
      {1, shell::all_modes, PraisePlacement::centred, 17, 0, {}},
      {2, shell::all_modes, PraisePlacement::centred, 17, 0, {}},
      {0, shell::all_modes, PraisePlacement::centred, 20, 0, {}},
  };
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace factoring_monomials
