// ACTIVITY.LOG, beside the record files: one line per visit to a unit, so a
// teacher can see when a student last worked and for how long (the record
// files hold counts only). The course appends a visit's line when the save
// that stores the visit's work succeeds, under the same lock; the course
// never reads the log and never needs it, so a log that cannot be written
// costs one message on standard error and nothing else.
//
// A line is UTF-8 text, fields separated by tabs, ended by a line feed:
//   time (local, "YYYY-MM-DD HH:MM:SS", when the visit ended), record number
//   in the progress file, last name, first name, unit (1..7 as the volume
//   menus number them), lesson (1..4, 5 the unit test, 0 none), mode (1..4,
//   0 none), problems tried and right in the visit (Practice problems and
//   test items), seconds spent followed by "s".
// The first line of a new log is a heading starting with "#". The "s" ends
// every whole line, so a line cut short by a crash never reads as a visit;
// an append after such a cut starts on a line of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace course {

inline constexpr std::string_view activity_log_file_name = "ACTIVITY.LOG";
inline constexpr std::string_view activity_log_heading =
    "# time\trecord\tlast name\tfirst name\tunit\tlesson\tmode\ttried\tright\tseconds\n";

struct ActivityEntry {
  std::string time;  // "YYYY-MM-DD HH:MM:SS"
  std::int32_t record_number = 0;
  std::string last_name;  // UTF-8, as stored (cut to the field, no trailing blanks)
  std::string first_name;
  int unit = 0;
  int lesson = 0;
  int mode = 0;
  int tried = 0;
  int right = 0;
  long long seconds = 0;
  bool operator==(const ActivityEntry&) const = default;
};

// The visit bookkeeping of a unit program.
// The unit program starts: a fresh visit of `unit` from now on.
void start_unit_visit(platform::Platform& platform, SharedState& shared, int unit);
// A lesson run (or the unit test, lesson 5 and mode 4) starts.
void note_visit_lesson(UnitVisit& visit, int lesson, int mode);
// A Practice problem or test item is put to the student; one is answered right.
void note_visit_problem(UnitVisit& visit);
void note_visit_right(UnitVisit& visit);

// The line of an entry, ended by a line feed.
std::string activity_line(const ActivityEntry& entry);
// An entry from one line without its line feed; nothing when the line is
// not a whole visit line (a heading, a cut or garbled line).
std::optional<ActivityEntry> parse_activity_line(std::string_view line);

class RecordStore;

// Writes the open visit's line for the signed-in student (record
// shared.student_record_number) through the store and closes the visit;
// does nothing when no visit is open or no student is signed in. Called by
// the save once the visit's record is stored; the visit's time comes from
// the platform's clock. Never fails: a log that cannot be written gets one
// line on standard error and an "activity-log" trace event.
void append_visit_to_log(platform::Platform& platform, RecordStore& store, SharedState& shared);

// The log in the data directory, through the platform's file calls (the
// file record store's; the course reaches the log through its RecordStore).
// Appends the entry's line under the log's own lock, since students of
// other progress files append too; a new log starts with the heading.
// Returns 0 or the code of the step that failed.
int append_activity_entry(platform::Platform& files, const ActivityEntry& entry);

// What reading the log found.
struct ActivityLogReading {
  bool present = false;           // the file exists
  int error_code = 0;             // the read failed (the entries before it were given)
  std::size_t ignored_lines = 0;  // lines that are no visit line (headings apart)
};

// Gives every whole visit line of the log in order, read in chunks; a line
// still being written (no line feed yet) is left out. A missing log gives
// nothing.
ActivityLogReading read_activity_log(platform::Platform& platform,
                                     const std::function<void(const ActivityEntry&)>& entry_found);
// Whether a visit of these names (UTF-8, as in the line) is wanted.
using VisitWanted = std::function<bool(std::string_view last_name, std::string_view first_name)>;
// Which lines a reading checks: every one (ignored_lines counts every line
// that is no visit), or only those of wanted names (a reading again of a
// log already checked: the others are passed over unread).
enum class LogCheck { every_line, wanted_lines };
// The same, giving only the visits `wanted` asks for (all when it is empty).
ActivityLogReading read_activity_log(platform::Platform& platform, const VisitWanted& wanted,
                                     const std::function<void(const ActivityEntry&)>& entry_found,
                                     LogCheck check = LogCheck::every_line);

}  // namespace course
