// On paper: the inequalities of lessons 1 to 3 carry their text; the word
// problems ask for the answer to be written, without the reminder of
// pencil and paper.
#include "units/inequalities/print_rules.h"

#include "shared/messages.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[1].posed = "{P1}";
  rules.lessons[2].posed = N_("{P1} and {P4}");
  rules.lessons[3].posed = "{P8}";
  rules.paper_words = {
      {std::string(final_answer_text), N_("Write the final answer.")},
      {std::string(pencil_and_paper_text), ""},
  };
  return rules;
}

}  // namespace inequalities
