/*
 * Converts a removal or restoration between a RemovedLine and one line of tab-separated text.
 * removed_line escapes the class and the names, and parse_removed_line splits and unescapes them
 * in the same field order, so a change to one must be matched in the other.
 */
#include "shared/removed_log.h"

#include <cstdint>

#include "shared/log_file.h"

namespace course {

std::string removed_line(const RemovedLine& line) {
  std::string roster;
  for (const std::uint64_t number : line.roster_records) roster += (roster.empty() ? "" : ",") + std::to_string(number);
  return std::string(line.removed ? "removed" : "restored") + '\t' + escape_log_field(line.class_file) + '\t' +
         std::to_string(line.record_number) + '\t' + escape_log_field(line.names.last_name) + '\t' +
         escape_log_field(line.names.first_name) + '\t' + roster + "\t.\n";
}

std::optional<RemovedLine> parse_removed_line(std::string_view text) {
  const std::vector<std::string_view> fields = split_escaped(text, '\t');
  // The closing dot is the seventh field, so a line cut short before it is rejected.
  if (fields.size() != 7 || fields[6] != "." || (fields[0] != "removed" && fields[0] != "restored"))
    return std::nullopt;
  RemovedLine line;
  line.removed = fields[0] == "removed";
  if (!unescape_log_field(fields[1], line.class_file) || !unescape_log_field(fields[3], line.names.last_name) ||
      !unescape_log_field(fields[4], line.names.first_name) ||
      !parse_log_number(fields[2], line.record_number, std::uint64_t{1}, std::uint64_t{INT32_MAX}))
    return std::nullopt;
  // An empty field is an empty list; "3,7" gives 3 and 7, and one bad number rejects the whole
  // line.
  if (!fields[5].empty()) {
    for (const std::string_view number : split_escaped(fields[5], ',')) {
      std::uint64_t value = 0;
      if (!parse_log_number(number, value, std::uint64_t{1}, std::uint64_t{UINT32_MAX})) return std::nullopt;
      line.roster_records.push_back(value);
    }
  }
  return line;
}

}  // namespace course
