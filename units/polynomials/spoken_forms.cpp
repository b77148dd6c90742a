// Polynomials are written with each exponent straight after its letter
// ("8n3+9n2") and dots as gaps that align the columns.
#include "units/polynomials/spoken_forms.h"

namespace polynomials {

shell::SpokenForms spoken_forms() {
  return {.reading = {.exponents_follow_letters = true, .dots_are_spacing = true},
          .forms = {
              {.lesson = 1, .words = "{problem_text}."},
              {.lesson = 2, .words = "{problem_text}."},
              {.lesson = 3, .words = "{problem_text}."},
              {.lesson = 4, .words = N_("Find the degree of this monomial: {monomial_text}."),
               .label = "Find the degree of this monomial."},
          }};
}

}  // namespace polynomials
