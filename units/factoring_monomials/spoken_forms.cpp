// Monomials are written with each exponent straight after its letter
// ("n2p6q2") and dots as gaps between glyphs.
#include "units/factoring_monomials/spoken_forms.h"

namespace factoring_monomials {

shell::SpokenForms spoken_forms() {
  return {.reading = {.exponents_follow_letters = true, .dots_are_spacing = true},
          .forms = {
              {.lesson = 1, .when_field = "problem_kind", .when_value = 1,
               .words = "{factor_1_text} times {factor_2_text}."},
              {.lesson = 1, .when_field = "problem_kind", .when_value = 2,
               .words = "{product_text} divided by {factor_2_text}."},
              {.lesson = 2, .words = "{power_problem}."},
              {.lesson = 3, .words = "{known_factor_text} times the missing factor equals {full_product_text}."},
              {.lesson = 4, .words = "{gcf_polynomial}."},
          }};
}

}  // namespace factoring_monomials
