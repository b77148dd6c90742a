// The course's text logs in the data directory (ACTIVITY.LOG, ATTEMPTS.LOG,
// CHANGES.LOG) share one way of being written and read: a line is appended
// under the log's own lock (courses of every class append to one log), a new
// log starts with its heading, and a line cut short by a crash gets the next
// line on a line of its own. A reader takes only lines ended by a line feed,
// so a line still being appended is never read; each log's own line form
// decides whether a whole line is an entry.
#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace course {

// Appends `line` (ended by its line feed) to the log `file` under the log's
// lock; a new or empty log gets `heading` first. Flushed once the lock is
// free for the others. Returns 0 or the code of the step that failed.
int append_log_line(platform::Platform& platform, std::string_view file, std::string_view heading,
                    const std::string& line);

// What reading a log found.
struct LogFileReading {
  bool present = false;  // the file exists
  int error_code = 0;    // a read failed (the lines before it were given)
};

// Gives every whole line of the log in order, without its line feed (and a
// CR before it), read in chunks without the lock: the logs only grow at the
// end. A line longer than `longest_line_bytes` is no line of any log:
// `overlong` is called for it instead. A missing log gives nothing.
LogFileReading read_log_lines(platform::Platform& platform, std::string_view file, std::size_t longest_line_bytes,
                              const std::function<void(std::string_view)>& line_found,
                              const std::function<void()>& overlong);

// What reading a log of entries found.
struct LogEntriesReading {
  bool present = false;           // the file exists
  int error_code = 0;             // a read failed (the entries before it were given)
  std::size_t ignored_lines = 0;  // lines that are no entry (headings and blank lines apart)
};
// Every whole line of the log but headings ("#...") and blank lines goes to
// `take_entry`, which returns whether it was an entry of the log.
LogEntriesReading read_log_entries(platform::Platform& platform, std::string_view file,
                                   std::size_t longest_line_bytes,
                                   const std::function<bool(std::string_view)>& take_entry);

// The same for a log whose lines `parse` turns into entries (nothing for a
// line that is none), each given to `found`.
template <class Parse, class Found>
LogEntriesReading read_parsed_log(platform::Platform& platform, std::string_view file, std::size_t longest_line_bytes,
                                  Parse parse, const Found& found) {
  return read_log_entries(platform, file, longest_line_bytes, [&](std::string_view line) {
    const auto entry = parse(line);
    if (entry) found(*entry);
    return entry.has_value();
  });
}

// Rewrites the whole log under its lock: `rewrite` gets its text and
// returns the text to keep. For a teacher's change that must follow the
// names in a log (a renamed student); a missing log is left missing.
int rewrite_log(platform::Platform& platform, std::string_view file,
                const std::function<std::string(std::string_view)>& rewrite);

// A text field of a tab-separated log line: a backslash, tab, CR, line feed
// and `also` (a list's separator) written as backslash escapes, so a line
// holds any text; unescape_log_field undoes it (false for a broken escape).
std::string escape_log_field(std::string_view text, char also = '\t');
bool unescape_log_field(std::string_view field, std::string& text);
// The pieces of `text` between the `separator`s that no backslash escapes.
std::vector<std::string_view> split_escaped(std::string_view text, char separator);

// A log line's time, "YYYY-MM-DD HH:MM:SS".
bool is_log_time_text(std::string_view text);

// A whole decimal number from `low` to `high`.
template <class Number>
bool parse_log_number(std::string_view text, Number& value, Number low, Number high) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace course
