#include "shared/record_rules.h"

#include <array>

#include "shared/progress_codec.h"

namespace course {

namespace {

// The digits in their stored form: what a course that reads `digits` holds
// (a character that is not a digit reads as 0).
std::string canonical_digits(std::string_view digits) {
  ProgressMatrix progress{};
  decode_progress(digits, progress);
  return encode_progress(progress);
}

// The run a digit of the progress string belongs to: a lesson's Practice
// (fields 1 and 2 of the lesson, runs 0..35) or a unit's test (fields 3
// and 4 of the unit's four lessons, runs 36..44).
constexpr std::size_t run_count = stored_units * stored_lessons + stored_units;
constexpr std::size_t run_of(std::size_t position) {
  const std::size_t field = position % stored_fields;  // 0-based
  return field < 2 ? position / stored_fields
                   : stored_units * stored_lessons + position / (stored_lessons * stored_fields);
}

}  // namespace

void place_by_roster_entry(const RosterEntry& entry, StudentRecordState& placement) {
  placement.progress_file_name = std::string(default_progress_file_name);
  placement.mastery_ratio = default_mastery_ratio;
  // The roster is outside input that decides a path: follow it only into
  // the data directory, and never onto the roster or user.dat themselves.
  if (!is_progress_file_name(entry.progress_file_name)) return;
  placement.progress_file_name = entry.progress_file_name;
  placement.mastery_ratio = static_cast<float>(entry.threshold_hundredths) / 100.0f;
}

std::string merged_progress(std::string_view mine, std::string_view stored, std::string_view synced) {
  const std::string theirs = canonical_digits(stored);
  std::array<bool, run_count> mine_changed{};
  std::array<bool, run_count> theirs_changed{};
  for (std::size_t at = 0; at < progress_string_length; ++at) {
    mine_changed[run_of(at)] = mine_changed[run_of(at)] || mine[at] != synced[at];
    theirs_changed[run_of(at)] = theirs_changed[run_of(at)] || theirs[at] != synced[at];
  }
  std::string merged(mine);
  for (std::size_t at = 0; at < progress_string_length; ++at)
    if (theirs_changed[run_of(at)] && !mine_changed[run_of(at)]) merged[at] = stored[at];
  return merged;
}

}  // namespace course
