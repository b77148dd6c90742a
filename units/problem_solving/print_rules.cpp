// On paper: the word problems are text already; the answer is to be
// written, without the reminder of pencil and paper.
#include "units/problem_solving/print_rules.h"

#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.paper_words = {
      {std::string(lesson_text(text::final_answer_only)), N_("Write the final answer.")},
      {std::string(lesson_text(text::pencil_and_paper)), ""},
  };
  return rules;
}

}  // namespace problem_solving
