/*
 * Writes a change as one tab-separated line and reads it back, with the file work left to the
 * shared log functions; change_line and parse_change_line must keep the same field order.
 */
#include "shared/change_log.h"

namespace course {

namespace {
// The time, the seven escaped texts and the closing "." make nine, so the "." is fields[8].
constexpr std::size_t field_count = 9;
constexpr std::size_t longest_line_bytes = 4096;
}  // namespace

std::string change_line(const ChangeEntry& entry) {
  std::string line = entry.time;
  for (const std::string* text : {&entry.teacher, &entry.action, &entry.last_name, &entry.first_name, &entry.detail,
                                  &entry.old_value, &entry.new_value})
    line += '\t' + escape_log_field(*text);
  return line + "\t.\n";
}

std::optional<ChangeEntry> parse_change_line(std::string_view line) {
  const std::vector<std::string_view> fields = split_escaped(line, '\t');
  if (fields.size() != field_count || !is_log_time_text(fields[0]) || fields[8] != ".") return std::nullopt;
  ChangeEntry entry;
  entry.time = fields[0];
  std::string* texts[] = {&entry.teacher,    &entry.action, &entry.last_name, &entry.first_name,
                          &entry.detail,     &entry.old_value, &entry.new_value};
  // Text i sits in field i + 1, after the time: texts[0], the teacher, comes from fields[1].
  for (std::size_t i = 0; i < std::size(texts); ++i)
    if (!unescape_log_field(fields[i + 1], *texts[i])) return std::nullopt;
  // change_line writes an entry without an action, but it is not read back.
  if (entry.action.empty()) return std::nullopt;
  return entry;
}

int append_change_entry(platform::Platform& files, const ChangeEntry& entry) {
  return append_log_line(files, change_log_file_name, change_log_heading, change_line(entry));
}

ChangeLogReading read_change_log(platform::Platform& files, const ChangeFound& found) {
  return read_parsed_log(files, change_log_file_name, longest_line_bytes, parse_change_line, found);
}

}  // namespace course
