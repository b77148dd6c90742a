#include "shared/activity_log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "shared/cp437_text.h"
#include "shared/elapsed_time.h"
#include "shared/log_file.h"
#include "shared/record_format.h"
#include "shared/record_store.h"

namespace course {

namespace {

constexpr std::size_t field_count = 10;
// No visit line is near this long; a longer one is garbage, not kept whole.
constexpr std::size_t longest_line_bytes = 1024;

}  // namespace

void start_unit_visit(platform::Platform& platform, SharedState& shared, int unit) {
  shared.visit = UnitVisit{.open = true, .started_seconds = platform.seconds_since_midnight(), .unit = unit};
}

void note_visit_lesson(UnitVisit& visit, int lesson, int mode) {
  visit.lesson = lesson;
  visit.mode = mode;
}

void note_visit_problem(UnitVisit& visit) { ++visit.tried; }
void note_visit_right(UnitVisit& visit) { ++visit.right; }

std::string activity_line(const ActivityEntry& entry) {
  std::string line =
      entry.time + '\t' + std::to_string(entry.record_number) + '\t' + entry.last_name + '\t' + entry.first_name;
  for (const long long number :
       {static_cast<long long>(entry.unit), static_cast<long long>(entry.lesson), static_cast<long long>(entry.mode),
        static_cast<long long>(entry.tried), static_cast<long long>(entry.right), entry.seconds}) {
    line += '\t';
    line += std::to_string(number);
  }
  return line + "s\n";
}

namespace {

// A visit line's fields, the texts still in the line.
struct LineFields {
  std::string_view time, last_name, first_name;
  ActivityEntry numbers;  // every field but the texts
};

using Fields = std::array<std::string_view, field_count>;

// The line's tab-separated fields; false unless there are exactly ten.
bool split_fields(std::string_view line, Fields& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\t') continue;
    if (count == field_count - 1) return false;
    fields[count++] = line.substr(start, i - start);
    start = i + 1;
  }
  fields[count++] = line.substr(start);
  return count == field_count;
}

// The third and fourth fields, where a visit line has its names; false
// when the line has fewer than five fields.
bool find_names(std::string_view line, std::string_view& last_name, std::string_view& first_name) {
  std::size_t tabs[4];
  for (std::size_t i = 0, from = 0; i < 4; from = tabs[i++] + 1)
    if ((tabs[i] = line.find('\t', from)) == std::string_view::npos) return false;
  last_name = line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1);
  first_name = line.substr(tabs[2] + 1, tabs[3] - tabs[2] - 1);
  return true;
}

bool check_fields(Fields& fields, LineFields& parsed) {
  if (!is_log_time_text(fields[0]) || fields[2].empty() || fields[3].empty() || !fields[9].ends_with('s')) return false;
  fields[9].remove_suffix(1);
  parsed.time = fields[0];
  parsed.last_name = fields[2];
  parsed.first_name = fields[3];
  ActivityEntry& entry = parsed.numbers;
  constexpr int most = 1'000'000;
  return parse_log_number(fields[1], entry.record_number, 1, INT32_MAX) && parse_log_number(fields[4], entry.unit, 1, 9) &&
         parse_log_number(fields[5], entry.lesson, 0, 5) && parse_log_number(fields[6], entry.mode, 0, 4) &&
         parse_log_number(fields[7], entry.tried, 0, most) && parse_log_number(fields[8], entry.right, 0, entry.tried) &&
         parse_log_number(fields[9], entry.seconds, 0LL, 366LL * 86400);
}

bool parse_fields(std::string_view line, LineFields& parsed) {
  Fields fields;
  return split_fields(line, fields) && check_fields(fields, parsed);
}

void take_texts(const LineFields& parsed, ActivityEntry& entry) {
  entry.time.assign(parsed.time);
  entry.last_name.assign(parsed.last_name);
  entry.first_name.assign(parsed.first_name);
}

}  // namespace

std::optional<ActivityEntry> parse_activity_line(std::string_view line) {
  LineFields parsed;
  if (!parse_fields(line, parsed)) return std::nullopt;
  ActivityEntry entry = parsed.numbers;
  take_texts(parsed, entry);
  return entry;
}

void append_visit_to_log(platform::Platform& platform, RecordStore& store, SharedState& shared) {
  if (!shared.visit.open || shared.student_record_number < 1) return;
  const UnitVisit& visit = shared.visit;
  const ActivityEntry entry{
      .time = platform.local_date_time(),
      .record_number = shared.student_record_number,
      .last_name = cp437_to_utf8(field_name(shared.student_last_name, last_name_width)),
      .first_name = cp437_to_utf8(field_name(shared.student_first_name, first_name_width)),
      .unit = visit.unit,
      .lesson = visit.lesson,
      .mode = visit.mode,
      .tried = visit.tried,
      .right = visit.right,
      .seconds = std::llround(elapsed_seconds(visit.started_seconds, platform.seconds_since_midnight()))};
  shared.visit = {};
  // A platform without a calendar has no time to give the line.
  if (!is_log_time_text(entry.time)) return;
  const int code = store.append_visit(entry);
  platform.trace("activity-log", {{"written", code == 0}, {"code", static_cast<long long>(code)}});
  if (code != 0)
    platform.tell_user(platform::describe_failure(store.last_failure(), code) +
                       "; this visit is not in the activity log");
}

int append_activity_entry(platform::Platform& files, const ActivityEntry& entry) {
  return append_log_line(files, activity_log_file_name, activity_log_heading, activity_line(entry));
}

ActivityLogReading read_activity_log(platform::Platform& platform,
                                     const std::function<void(const ActivityEntry&)>& entry_found) {
  return read_activity_log(platform, {}, entry_found);
}

ActivityLogReading read_activity_log(platform::Platform& platform, const VisitWanted& wanted,
                                     const std::function<void(const ActivityEntry&)>& entry_found, LogCheck check) {
  ActivityLogReading reading;
  Fields fields;
  LineFields parsed;
  ActivityEntry entry;
  const auto line_found = [&](std::string_view line) {
    // Empty lines and headings are no visits, and no fault either.
    const bool blank_or_heading = line.empty() || line.front() == '#';
    std::string_view last_name, first_name;
    if (!find_names(line, last_name, first_name)) {
      reading.ignored_lines += !blank_or_heading;
      return;
    }
    // A report reads the log once per block of its class: the names
    // decide first, and only a wanted visit's texts are copied.
    const bool is_wanted = !wanted || wanted(last_name, first_name);
    if (!is_wanted && check == LogCheck::wanted_lines) return;  // passed over unchecked
    if (!split_fields(line, fields) || !check_fields(fields, parsed)) {
      reading.ignored_lines += !blank_or_heading;
    } else if (is_wanted) {
      entry = parsed.numbers;
      take_texts(parsed, entry);
      entry_found(entry);
    }
  };
  // Read without the lock: the course only ever adds at the end, and a line
  // it is still writing has no line feed yet, so it is not read.
  const LogFileReading file = read_log_lines(platform, activity_log_file_name, longest_line_bytes, line_found,
                                             [&] { ++reading.ignored_lines; });
  reading.present = file.present;
  reading.error_code = file.error_code;
  return reading;
}

}  // namespace course
