// The sums and differences are said with the signs of both numbers as the
// screen shows them ("negative 5 plus positive 7"); the long division sign
// is said as "divided by"; the fraction equations as one formula.
#include "units/real_numbers/spoken_forms.h"

namespace real_numbers {

shell::SpokenForms spoken_forms() {
  return {.reading = {.spaced_x_is_times = true},
          .forms = {
              {.lesson = 1, .when_field = "op", .when_value = 1,
               .words = "`{a_text} + {b_text} =`", .shown_as = "{a_text} + {b_text} ="},
              {.lesson = 1, .when_field = "op", .when_value = 2,
               .words = "`{a_text} - {b_text} =`", .shown_as = "{a_text} - {b_text} ="},
              {.lesson = 2, .when_field = "op", .when_value = 1, .words = "`{problem_text}`", .shown_as = "{problem_text}"},
              {.lesson = 2, .when_field = "op", .when_value = 2,
               .words = N_("{c} divided by {a} equals"), .shown_as = "{problem_text}"},
              {.lesson = 3, .words = "`{numerator}/{denominator}{right_part}`."},
              {.lesson = 4, .when_field = "op", .when_value = 1,
               .words = "`|{a_text} + {b_text}| =`", .shown_as = "{a_text} + {b_text} ="},
              {.lesson = 4, .when_field = "op", .when_value = 2,
               .words = "`|{a_text} - {b_text}| =`", .shown_as = "{a_text} - {b_text} ="},
          }};
}

}  // namespace real_numbers
