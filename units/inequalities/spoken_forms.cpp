// The inequalities are drawn in glyphs, the absolute value between two
// bars written "[".
#include "units/inequalities/spoken_forms.h"

namespace inequalities {

shell::SpokenForms spoken_forms() {
  return {.reading = {.brackets_are_absolute_value = true},
          .forms = {
              {.lesson = 1, .words = "{P1}."},
              {.lesson = 2, .words = N_("First, {P1}. Second, {P4}.")},
              {.lesson = 3, .words = N_("{P8}. First, {P1}. Second, {P4}.")},
              // The story is printed text; its inequality is what the student finds.
              {.lesson = 4, .words = ""},
          }};
}

}  // namespace inequalities
