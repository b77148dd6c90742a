// On paper: the formulas of lessons 1 to 3 carry their text; the
// instructions for the keyboard say "Write", and the reminder of pencil
// and paper is left out.
#include "units/variables/print_rules.h"

#include "units/variables/unit_tables.h"

namespace variables {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[1].posed = "{problem_text}";
  rules.lessons[2].posed = "{problem_text}";
  rules.lessons[3].posed = N_("{expression_text} when {substitution_text}");
  rules.paper_words = {
      {std::string(unit_messages[message::enter_the_answer]), N_("Write the answer.")},
      {std::string(unit_messages[message::enter_final_answer]), N_("Write the final answer.")},
      {std::string(unit_messages[message::pencil_and_paper]), ""},
  };
  return rules;
}

}  // namespace variables
