#include "units/factoring_monomials/unit_tables.h"

#include "units/factoring_monomials/print_rules.h"
#include "units/factoring_monomials/spoken_forms.h"

#include "shared/course_catalogue.h"

namespace factoring_monomials {

const std::array<std::string, 17> lesson_texts{
    "",
    "The answer is:",
    "Enter the answer.",
    "(Alphabetize the variables.)",
    "Use pencil and paper to calculate your answer.",
    "Enter the final answer.",
    "Multiply:",
    "Divide:",
    "To multiply powers with the same base, add the exponents.",
    "To divide powers with the same base, subtract exponents.",
    "Multiply the exponents to simplify a power of a power.",
    "Simplify:",
    "Divide the coefficients by ",
    "Find the missing factor.",
    "Find the GCF of the coefficients.",
    "Find the highest power of",
    "The Greatest Common Factor is",
};

const std::string& lesson_text(int number) { return lesson_texts.at(static_cast<std::size_t>(number)); }

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  // Keys typed ahead are kept for the next problem; error messages start
  // on row 18, below the upper panel's work.
  unit.discard_keys_before_problem = false;
  unit.error_message_row = 18;
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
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
