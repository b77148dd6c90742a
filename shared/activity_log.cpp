#include "shared/activity_log.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "shared/cp437_text.h"
#include "shared/elapsed_time.h"
#include "shared/record_format.h"

namespace course {

namespace {

constexpr std::size_t read_chunk_bytes = 256 * 1024;
constexpr std::size_t field_count = 10;
// No visit line is near this long; a longer one is garbage, not kept whole.
constexpr std::size_t longest_line_bytes = 1024;

bool is_time_text(std::string_view text) {
  static constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

template <class Number>
bool parse_number(std::string_view text, Number& value, Number low, Number high) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Releases the log's lock however the append ends.
struct LogLock {
  platform::Platform& platform;
  ~LogLock() { platform.unlock_record_file(activity_log_file_name); }
};

// The line appended under the log's lock (not yet flushed).
int append_line_locked(platform::Platform& platform, const std::string& line) {
  if (const int code = platform.lock_record_file(activity_log_file_name)) return code;
  const LogLock lock{platform};
  std::uint64_t size = 0;
  if (const int code = platform.file_size(activity_log_file_name, size)) return code;
  std::string text;
  if (size == 0) {
    text = activity_log_heading;
  } else {
    // A log whose last line was cut short (a crash, a full disk) gets the
    // new line on a line of its own; the cut one stays unreadable.
    std::uint8_t last = 0;
    std::size_t got = 0;
    if (const int code = platform.read_at(activity_log_file_name, size - 1, {&last, 1}, got)) return code;
    if (got == 1 && last != '\n') text = "\n";
  }
  text += line;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return platform.write_at_unflushed(activity_log_file_name, size, {bytes, text.size()});
}

// The line appended, then flushed once the lock is free for the others.
int append_line(platform::Platform& platform, const std::string& line) {
  if (const int code = append_line_locked(platform, line)) return code;
  return platform.flush_record_file(activity_log_file_name);
}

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

std::optional<ActivityEntry> parse_activity_line(std::string_view line) {
  std::string_view fields[field_count];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    if (count == field_count) return std::nullopt;
    fields[count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != field_count || !is_time_text(fields[0]) || fields[2].empty() || fields[3].empty() ||
      !fields[9].ends_with('s'))
    return std::nullopt;
  fields[9].remove_suffix(1);
  ActivityEntry entry;
  entry.time = std::string(fields[0]);
  entry.last_name = std::string(fields[2]);
  entry.first_name = std::string(fields[3]);
  constexpr int most = 1'000'000;
  if (!parse_number(fields[1], entry.record_number, 1, INT32_MAX) || !parse_number(fields[4], entry.unit, 1, 9) ||
      !parse_number(fields[5], entry.lesson, 0, 5) || !parse_number(fields[6], entry.mode, 0, 4) ||
      !parse_number(fields[7], entry.tried, 0, most) || !parse_number(fields[8], entry.right, 0, entry.tried) ||
      !parse_number(fields[9], entry.seconds, 0LL, 366LL * 86400))
    return std::nullopt;
  return entry;
}

void append_visit_to_log(platform::Platform& platform, SharedState& shared) {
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
  if (!is_time_text(entry.time)) return;
  const int code = append_line(platform, activity_line(entry));
  platform.trace("activity-log", {{"written", code == 0}, {"code", static_cast<long long>(code)}});
  if (code != 0)
    platform.tell_user(platform::describe_failure(platform.last_failure(), code) +
                       "; this visit is not in the activity log");
}

ActivityLogReading read_activity_log(platform::Platform& platform,
                                     const std::function<void(const ActivityEntry&)>& entry_found) {
  ActivityLogReading reading;
  std::uint64_t size = 0;
  if (const int code = platform.file_size(activity_log_file_name, size)) {
    if (code != platform::error::file_not_found) reading.error_code = code;
    return reading;
  }
  reading.present = true;
  // Read without the lock: the course only ever adds at the end, and a line
  // it is still writing has no line feed yet, so it is not read.
  std::vector<std::uint8_t> chunk(read_chunk_bytes);
  std::string pending;    // the start of a line that goes on in the next chunk
  bool overlong = false;  // the line being read is longer than any visit line
  for (std::uint64_t offset = 0; offset < size;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset));
    std::size_t got = 0;
    if (const int code = platform.read_at(activity_log_file_name, offset, {chunk.data(), wanted}, got)) {
      reading.error_code = code;
      return reading;
    }
    if (got == 0) break;
    offset += got;
    const std::string_view text(reinterpret_cast<const char*>(chunk.data()), got);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
      std::string_view line = text.substr(start, end - start);
      if (!pending.empty()) {
        pending += line;
        line = pending;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (const auto entry = overlong ? std::nullopt : parse_activity_line(line)) {
        entry_found(*entry);
      } else if (overlong || (!line.empty() && line.front() != '#')) {
        ++reading.ignored_lines;
      }
      pending.clear();
      overlong = false;
    }
    if (!overlong) pending += text.substr(start);
    if (pending.size() > longest_line_bytes) {
      overlong = true;
      pending.clear();
    }
  }
  return reading;
}

}  // namespace course
