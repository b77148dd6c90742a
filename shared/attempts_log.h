// ATTEMPTS.LOG: every judged answer of Practice and of the unit tests, so
// that a teacher sees what the class gets wrong. One line per problem put
// to the student: when, who (record number and names), the unit, lesson and
// mode, the problem's fields, the answers expected and typed (a problem may
// ask for several, as both coin counts) and whether all were right:
//
//   time \t record \t last \t first \t unit \t lesson \t mode \t problem \t
//   expected \t typed \t right. | wrong.
//
// The problem is "name=value" pairs and the answers a list, both split by
// ";"; every text is written with escape_log_field (log_file.h), so a line
// holds any text. The "." ends every whole line: a line cut short by a crash
// never reads as an attempt. The log is appended under its own lock, as
// ACTIVITY.LOG is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "shared/log_file.h"

namespace course {

inline constexpr std::string_view attempts_log_file_name = "ATTEMPTS.LOG";
inline constexpr std::string_view attempts_log_heading =
    "# time\trecord\tlast name\tfirst name\tunit\tlesson\tmode\tproblem\texpected\ttyped\tresult\n";

struct AttemptEntry {
  std::string time;  // "YYYY-MM-DD HH:MM:SS"
  std::int32_t record_number = 0;
  std::string last_name;  // UTF-8, as stored (cut to the field, no trailing blanks)
  std::string first_name;
  int unit = 0;    // 1..9
  int lesson = 0;  // 1..4
  int mode = 0;    // 3 Practice, 4 the unit test
  std::vector<std::pair<std::string, std::string>> problem;  // the problem's fields, name and value
  std::vector<std::string> expected;  // one per answer entry of the problem
  std::vector<std::string> typed;     // as many, in the same order
  bool right = false;                 // every entry right
  bool operator==(const AttemptEntry&) const = default;
};

// The line of an entry, ended by a line feed.
std::string attempt_line(const AttemptEntry& entry);
// An entry from one line without its line feed; nothing when the line is no
// whole attempt line (a heading, a blank, a cut or garbled line).
std::optional<AttemptEntry> parse_attempt_line(std::string_view line);
// The problem's fields as the log keeps them (a number in its shortest form).
std::vector<std::pair<std::string, std::string>> problem_field_texts(const std::vector<platform::TraceField>& fields);

using AttemptsLogReading = LogEntriesReading;
using AttemptFound = std::function<void(const AttemptEntry&)>;

// The log in the data directory through the platform's file calls (the file
// record store's): appends under the log's lock; reads every whole line.
int append_attempt_entry(platform::Platform& files, const AttemptEntry& entry);
AttemptsLogReading read_attempts_log(platform::Platform& files, const AttemptFound& found);

}  // namespace course
