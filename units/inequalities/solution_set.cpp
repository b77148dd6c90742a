// The solution-set table of lesson 2.
#include "units/inequalities/solution_set.h"

#include "shell/problem_building.h"
#include "units/inequalities/number_line.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {
int column_of(float value) { return pixel_column(value_x(value)); }
}  // namespace

SolutionSet solution_set(course::Language language, int sign_1, float boundary_1, int sign_2, float boundary_2,
                         int boundary_1_x, int boundary_2_x) {
  const std::string text_1 = shell::number_text(boundary_1);
  const std::string text_2 = shell::number_text(boundary_2);
  SolutionSet set;
  // With both signs ">", the larger boundary is the stricter one: x>2 and x>5 leave x>5, so the
  // segment starts at 5 and runs to the right end.
  if (sign_1 == sign_greater && sign_2 == sign_greater) {
    // Equal boundaries name boundary 2.
    const bool first_larger = boundary_1 > boundary_2;
    set.sentence = lesson_text(language, text::set_greater_than, {first_larger ? text_1 : text_2});
    set.segment = std::pair{column_of(first_larger ? boundary_1 : boundary_2), segment_right_end_x};
  } else if (sign_1 == sign_less && sign_2 == sign_less) {
    // For two "<" signs the smaller boundary decides, and on a tie either text is the same.
    const bool first_smaller = boundary_1 < boundary_2;
    set.sentence = lesson_text(language, text::set_less_than, {first_smaller ? text_1 : text_2});
    set.segment = std::pair{segment_left_end_x, column_of(first_smaller ? boundary_1 : boundary_2)};
  } else if ((sign_1 == sign_greater && boundary_1 < boundary_2) || (sign_1 == sign_less && boundary_1 > boundary_2)) {
    // Boundary 1 is always named first.
    set.sentence = lesson_text(language, text::set_between, {text_1, text_2});
    // The ends follow the order of the inequalities, not left to right: x<5 with x>1 puts the
    // column of 5 first.
    set.segment = std::pair{boundary_1_x, boundary_2_x};
  } else {
    set.sentence = lesson_text(language, text::set_empty, {});
    // Opposite signs with equal boundaries also land here, since x>3 and x<3 share no point. The
    // segment stays unset.
    set.empty = true;
  }
  return set;
}

}  // namespace inequalities
