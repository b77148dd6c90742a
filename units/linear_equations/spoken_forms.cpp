// Equations to solve and the line to graph are drawn in glyphs.
#include "units/linear_equations/spoken_forms.h"

#include "shell/unit.h"  // modes()

namespace linear_equations {

shell::SpokenForms spoken_forms() {
  return {.reading = {},
          .forms = {
              {.lesson = 1, .words = "{equation}."},
              {.lesson = 2, .words = "{equation}."},
              // The worked graph of the demonstration goes through its points;
              // elsewhere the points are what the student works out.
              {.lesson = 3,
               .mode_set = shell::modes(1),
               .words = N_("{equation}. The graph goes through the points {point1_x}, {point1_y}; "
                           "{point2_x}, {point2_y}; and {point3_x}, {point3_y}."),
               .shown_as = "{equation}"},
              {.lesson = 3, .words = "{equation}.", .shown_as = "{equation}"},
              // The sentence to turn into an equation is printed text: the screen says it.
              {.lesson = 4, .words = ""},
          }};
}

}  // namespace linear_equations
