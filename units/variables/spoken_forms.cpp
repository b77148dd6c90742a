// Every problem but the phrases of lesson 4 is a formula drawn in glyphs.
#include "units/variables/spoken_forms.h"

namespace variables {

shell::SpokenForms spoken_forms() {
  // "Multiply 4 x 7.": the spaced x between numbers is the times sign.
  return {.reading = {.spaced_x_is_times = true},
          .forms = {
              {.lesson = 1, .words = "{problem_text}."},
              {.lesson = 2, .words = "{problem_text}."},
              {.lesson = 3, .words = N_("Evaluate {expression_text}, when {substitution_text}."), .label = "Evaluate|when"},
              // The phrase to write as an expression is printed text: the screen says it.
              {.lesson = 4, .words = ""},
          }};
}

}  // namespace variables
