// On paper: every lesson's monomials carry their text, exponents raised;
// the instructions for the keyboard say "Write", and the reminder of
// pencil and paper is left out.
#include "units/factoring_monomials/print_rules.h"

#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[1].posed = "{factor_1_text}  {factor_2_text}";
  rules.lessons[2].posed = "{power_problem}";
  rules.lessons[3].posed = "{known_factor_text}  {full_product_text}";
  rules.lessons[4].posed = "{gcf_polynomial}";
  rules.exponents_after_letters = true;
  rules.paper_words = {
      {lesson_text(text::final_answer), N_("Write the final answer.")},
      {lesson_text(text::pencil_and_paper), ""},
  };
  return rules;
}

}  // namespace factoring_monomials
