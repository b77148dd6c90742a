// On paper: lesson 2 prints only the panel with its problem, lesson 4 the
// expression's box without the empty panel around it; the fraction
// equations of lesson 3 carry their text. The number line asks for a
// point to be shown instead of plotted.
#include "units/real_numbers/print_rules.h"

#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

shell::PrintRules print_rules() {
  shell::PrintRules rules;
  rules.lessons[lesson_multiply_divide].area = shell::Box{192, 30, 317, 71};
  rules.lessons[lesson_rational].posed = "{numerator}/{denominator}{right_part}";
  // The expression's box shares its top edge with the empty panel around it.
  rules.lessons[lesson_absolute_value] = {
      .area = shell::Box{2, 30, 317, 106},
      .posed = "",
      .blanked_edges = {{25, 77, 87, 78}, {223, 77, 295, 78}, {25, 79, 26, 106}, {294, 79, 295, 106}},
  };
  rules.paper_words = {
      {std::string(lesson_texts[text::plot_first_point]), N_("Show it on the line.")},
      {std::string(lesson_texts[text::enter_answer]), N_("Write the answer:")},
  };
  return rules;
}

}  // namespace real_numbers
