/*
 * Adds a day to negative differences: 86390 to 10 gives 20.
 */
#include "shared/elapsed_time.h"

namespace course {

double elapsed_seconds(double start, double now) {
  const double elapsed = now - start;
  return elapsed < 0 ? elapsed + seconds_per_day : elapsed;
}

}  // namespace course
