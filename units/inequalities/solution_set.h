// The common solution set of the two inequalities of lesson 2, decided from
// their solution signs and boundaries: the words that name it and the
// segment that marks it on the axis.
#pragma once

#include <optional>
#include <string>

#include "shared/messages.h"

namespace inequalities {

struct SolutionSet {
  bool empty = false;
  // The whole sentence in the given language ("The solution set is ...").
  std::string sentence;
  // The segment's ends in pixel columns (none when the set is empty).
  std::optional<std::pair<int, int>> segment;
};

// For x (sign 1) boundary 1 and x (sign 2) boundary 2; boundary_1_x and
// boundary_2_x are their pixel columns; the sentence in `language`.
SolutionSet solution_set(course::Language language, int sign_1, float boundary_1, int sign_2, float boundary_2,
                         int boundary_1_x, int boundary_2_x);

}  // namespace inequalities
