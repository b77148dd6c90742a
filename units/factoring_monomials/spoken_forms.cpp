// Monomials are written with each exponent straight after its letter
// ("n2p6q2") and dots as gaps between glyphs.
#include "units/factoring_monomials/spoken_forms.h"

namespace factoring_monomials {

// Gives each lesson a sentence template whose braces name text fields of MonomialProblem or, for
// lesson 4, GcfProblem, so renaming a field there means changing it here too. Lesson 1 needs two
// entries, told apart by problem_kind: 1 reads out both factors, 2 reads the product and second
// factor, leaving factor_1_text, the answer, unsaid. Lesson 2 is the bare formula, with no words
// to translate and hence no N_.
shell::SpokenForms spoken_forms() {
  return {.reading = {.exponents_follow_letters = true, .dots_are_spacing = true},
          .forms = {
              {.lesson = 1, .when_field = "problem_kind", .when_value = 1,
               .words = N_("{factor_1_text} times {factor_2_text}.")},
              {.lesson = 1, .when_field = "problem_kind", .when_value = 2,
               .words = N_("{product_text} divided by {factor_2_text}.")},
              {.lesson = 2, .words = "{power_problem}."},
              {.lesson = 3,
               .words = N_("Find the missing factor: {known_factor_text} times the missing factor equals "
                           "{full_product_text}."),
               .label = "Find the missing factor."},
              {.lesson = 4, .words = N_("Find the Greatest Common Factor of {gcf_polynomial}."),
               .label = "Find the Greatest Common Factor:"},
          }};
}

}  // namespace factoring_monomials
