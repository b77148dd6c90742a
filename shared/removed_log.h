// REMOVED.LOG: the students a teacher took out of the class, kept so that
// they can be put back as they were. One line per removal or restoration:
// the action, the class (progress file), the record number, the names as
// stored (code page 437) and the roster records that named the student.
//
//   removed|restored \t class \t record \t last \t first \t 3,7 \t .
//
// A name's last line says whether the student is out. Every store keeps
// these lines, so the file store and the records database read each
// other's removals when the records are carried between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/student_records.h"

namespace course {

inline constexpr std::string_view removed_file_name = "REMOVED.LOG";
inline constexpr std::string_view removed_heading =
    "# action\tclass\trecord\tlast name\tfirst name\troster records\t.\n";
// A longer line is no line of the log.
inline constexpr std::size_t removed_line_longest_bytes = 1024;

// One line of REMOVED.LOG.
struct RemovedLine {
  bool removed = true;  // else restored
  std::string class_file;
  std::uint64_t record_number = 0;
  StoredName names;
  std::vector<std::uint64_t> roster_records;
};

// The line, ended by its line feed.
std::string removed_line(const RemovedLine& line);
// A line without its line feed; nothing when it is no whole line of the log.
std::optional<RemovedLine> parse_removed_line(std::string_view text);

}  // namespace course
