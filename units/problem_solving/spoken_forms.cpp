// Stories with ages, speeds, coins and consecutive integers.
#include "units/problem_solving/spoken_forms.h"

namespace problem_solving {

shell::SpokenForms spoken_forms() {
  // Every problem of the unit is a story printed as text, which the
  // screen itself says; the equations are what the student writes.
  return {.reading = {},
          .forms = {
              {.lesson = 1, .words = ""},
              {.lesson = 2, .words = ""},
              {.lesson = 3, .words = ""},
              {.lesson = 4, .words = ""},
          }};
}

}  // namespace problem_solving
