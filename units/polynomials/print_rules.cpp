// On paper: every lesson's polynomials carry their text, exponents raised;
// the instructions for the keyboard say "Write", and the reminder of
// pencil and paper is left out.
#include "units/polynomials/print_rules.h"

#include "shared/messages.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[1].posed = "{problem_text}";
  rules.lessons[2].posed = "{problem_text}";
  rules.lessons[3].posed = "{problem_text}";
  rules.lessons[4].posed = "{monomial_text}";
  rules.exponents_after_letters = true;
  rules.paper_words = {
      {message_text(message::enter_the_answer), N_("Write the answer.")},
      {message_text(message::enter_final_answer), N_("Write the final answer.")},
      {message_text(message::pencil_and_paper), ""},
  };
  return rules;
}

}  // namespace polynomials
