// The rules every record store applies alike, whatever keeps the records:
// where the roster sends a student, and how a course's save is laid onto a
// record that another course of the same student may have changed.
#pragma once

#include <string>
#include <string_view>

#include "shared/record_format.h"
#include "shared/student_records.h"

namespace course {

// The placement of a student the roster names (`entry`, the first roster
// record of the names): that progress file and threshold / 100, unless the
// file is no progress file the course may open (is_progress_file_name);
// then, as for a student not in the roster, STUDENTS.DAT and 0.8.
void place_by_roster_entry(const RosterEntry& entry, StudentRecordState& placement);

// This course's digits laid onto the stored ones, a run at a time (a
// lesson's Practice, fields 1 and 2; a unit's test, fields 3 and 4 of its
// four lessons): a run that another course changed since `synced` and this
// course did not keeps the stored digits; every other run is this course's.
// All three are 144 characters.
std::string merged_progress(std::string_view mine, std::string_view stored, std::string_view synced);

}  // namespace course
