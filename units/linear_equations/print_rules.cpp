// On paper: the equations of lessons 1 and 2 carry their text; the
// instructions for the keyboard say "Write", and the reminder of pencil
// and paper is left out.
#include "units/linear_equations/print_rules.h"

#include "shared/messages.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[1].posed = "{equation}";
  rules.lessons[2].posed = "{equation}";
  rules.paper_words = {
      {lesson_text(text::enter_answer), N_("Write the answer.")},
      {lesson_text(text::final_answer_only), N_("Write the final answer.")},
      {lesson_text(text::pencil_and_paper), ""},
  };
  return rules;
}

}  // namespace linear_equations
