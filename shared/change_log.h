// CHANGES.LOG: the audit log of a teacher's changes to the class (students
// added, renamed, reset, removed, restored, a reset taken back), one line
// each: when, which teacher, what, whom, and the old and new values.
//
//   time \t teacher \t action \t last \t first \t detail \t old \t new \t .
//
// Texts are written with escape_log_field (log_file.h); the closing "."
// makes a line cut short by a crash no change. The undo of a reset reads the
// old values back from here. Appended under the log's own lock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shared/log_file.h"

namespace course {

inline constexpr std::string_view change_log_file_name = "CHANGES.LOG";
inline constexpr std::string_view change_log_heading =
    "# time\tteacher\taction\tlast name\tfirst name\tdetail\told\tnew\t.\n";

struct ChangeEntry {
  std::string time;     // "YYYY-MM-DD HH:MM:SS"
  std::string teacher;  // who made the change
  std::string action;   // "import", "rename", "reset", "undo", "remove", "restore"
  std::string last_name;  // UTF-8, the student's names (before a rename)
  std::string first_name;
  std::string detail;     // what of the student: "unit 3 lesson 2", "unit 3 test", a class file
  std::string old_value;  // as it was: 144 digits, "Last, First", ...
  std::string new_value;  // as it is now
  bool operator==(const ChangeEntry&) const = default;
};

std::string change_line(const ChangeEntry& entry);
std::optional<ChangeEntry> parse_change_line(std::string_view line);

using ChangeLogReading = LogEntriesReading;
using ChangeFound = std::function<void(const ChangeEntry&)>;

int append_change_entry(platform::Platform& files, const ChangeEntry& entry);
ChangeLogReading read_change_log(platform::Platform& files, const ChangeFound& found);

}  // namespace course
