/*
 * Turns attempts at problems into lines of text and back. Writing goes from an entry through
 * attempt_line to append_log_line; reading hands parse_attempt_line to read_parsed_log along with
 * the caller's callback. Tabs part the fields and semicolons part the items inside a field, so
 * texts are escaped before joining and unescaped only after splitting. The writer and the parser
 * must agree on the field order and the escaping.
 */
#include "shared/attempts_log.h"

#include <charconv>
#include <cmath>
#include <variant>


namespace course {

namespace {

// Time, record number, two names, unit, lesson, mode, problem, expected, typed and result.
constexpr std::size_t field_count = 11;
// Room for a long problem's fields; a longer line is garbage.
constexpr std::size_t longest_line_bytes = 16 * 1024;

// Items "3" and "4" become "3;4"; the semicolon is passed to the escaping so that one inside an
// item does not split it on reading.
std::string list_text(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ";" : "") + escape_log_field(items[i], ';');
  return text;
}

std::string problem_text(const std::vector<std::pair<std::string, std::string>>& problem) {
  std::string text;
  for (std::size_t i = 0; i < problem.size(); ++i)
    text += (i ? ";" : "") + escape_log_field(problem[i].first, ';') + "=" + escape_log_field(problem[i].second, ';');
  return text;
}

bool parse_list(std::string_view field, std::vector<std::string>& items) {
  items.clear();
  for (const std::string_view piece : split_escaped(field, ';')) {
    // Unescapes straight into the newly added item; after a failure the list stays partly filled,
    // and parse_attempt_line drops the whole entry.
    if (!unescape_log_field(piece, items.emplace_back())) return false;
  }
  return true;
}

bool parse_problem(std::string_view field, std::vector<std::pair<std::string, std::string>>& problem) {
  problem.clear();
  // A problem without fields is written as an empty text, so this is no error.
  if (field.empty()) return true;
  for (const std::string_view piece : split_escaped(field, ';')) {
    // The first equals sign ends the name, so "a=b=c" reads as name "a" and value "b=c".
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) return false;
    auto& [name, value] = problem.emplace_back();
    if (!unescape_log_field(piece.substr(0, equals), name) || !unescape_log_field(piece.substr(equals + 1), value))
      return false;
  }
  return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> problem_field_texts(const std::vector<platform::TraceField>& fields) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const platform::TraceField& field : fields) {
    std::string value = std::visit(
        [](const auto& v) -> std::string {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            return v;
          } else if constexpr (std::is_same_v<T, bool>) {
            // bool needs its own branch, since its std::to_chars overload is deleted.
            return v ? "true" : "false";
          } else {
            // to_chars ignores the locale, and a floating-point value gets the shortest text that
            // reads back as the same number. If the buffer were too small, the value would become
            // an empty text.
            char buffer[32];
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
            return error == std::errc() ? std::string(buffer, end) : std::string();
          }
        },
        field.value);
    texts.emplace_back(field.name, std::move(value));
  }
  return texts;
}

std::string attempt_line(const AttemptEntry& entry) {
  std::string line = entry.time + '\t' + std::to_string(entry.record_number) + '\t' + escape_log_field(entry.last_name) +
                     '\t' + escape_log_field(entry.first_name);
  for (const int number : {entry.unit, entry.lesson, entry.mode}) line += '\t' + std::to_string(number);
  line += '\t' + problem_text(entry.problem) + '\t' + list_text(entry.expected) + '\t' + list_text(entry.typed);
  // The full stop marks a whole line: one cut to "right" or "wro" is refused by
  // parse_attempt_line.
  return line + (entry.right ? "\tright.\n" : "\twrong.\n");
}

std::optional<AttemptEntry> parse_attempt_line(std::string_view line) {
  const std::vector<std::string_view> fields = split_escaped(line, '\t');
  // The count is checked before any indexing, so fields[10] below exists.
  if (fields.size() != field_count || !is_log_time_text(fields[0])) return std::nullopt;
  AttemptEntry entry;
  entry.time = fields[0];
  const std::string_view result = fields[10];
  if (result != "right." && result != "wrong.") return std::nullopt;
  entry.right = result == "right.";
  if (!parse_log_number(fields[1], entry.record_number, 1, INT32_MAX) || !parse_log_number(fields[4], entry.unit, 1, 9) ||
      !parse_log_number(fields[5], entry.lesson, 1, 4) || !parse_log_number(fields[6], entry.mode, 3, 4))
    return std::nullopt;
  if (!unescape_log_field(fields[2], entry.last_name) || !unescape_log_field(fields[3], entry.first_name) ||
      entry.last_name.empty() || entry.first_name.empty())
    return std::nullopt;
  // Expected and typed answers pair up by position, so two expected with one typed is refused.
  if (!parse_problem(fields[7], entry.problem) || !parse_list(fields[8], entry.expected) ||
      !parse_list(fields[9], entry.typed) || entry.expected.size() != entry.typed.size())
    return std::nullopt;
  return entry;
}

// The entry is written unchecked; one outside the parser's ranges, such as mode 2, would not read
// back as an attempt.
int append_attempt_entry(platform::Platform& files, const AttemptEntry& entry) {
  return append_log_line(files, attempts_log_file_name, attempts_log_heading, attempt_line(entry));
}

AttemptsLogReading read_attempts_log(platform::Platform& files, const AttemptFound& found) {
  return read_parsed_log(files, attempts_log_file_name, longest_line_bytes, parse_attempt_line, found);
}

}  // namespace course
