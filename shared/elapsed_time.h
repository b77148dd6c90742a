// Time elapsed between two readings of the clock in seconds since midnight.
#pragma once

namespace course {

inline constexpr double seconds_per_day = 86400.0;

// Seconds from `start` to `now`, both seconds since midnight; a `now` below
// `start` means the clock passed midnight in between (runs are far shorter
// than a day).
double elapsed_seconds(double start, double now);

}  // namespace course
