#include "shared/activity_log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "shared/cp437_text.h"
#include "shared/elapsed_time.h"
#include "shared/record_format.h"
#include "shared/record_store.h"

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
  if (!is_time_text(fields[0]) || fields[2].empty() || fields[3].empty() || !fields[9].ends_with('s')) return false;
  fields[9].remove_suffix(1);
  parsed.time = fields[0];
  parsed.last_name = fields[2];
  parsed.first_name = fields[3];
  ActivityEntry& entry = parsed.numbers;
  constexpr int most = 1'000'000;
  return parse_number(fields[1], entry.record_number, 1, INT32_MAX) && parse_number(fields[4], entry.unit, 1, 9) &&
         parse_number(fields[5], entry.lesson, 0, 5) && parse_number(fields[6], entry.mode, 0, 4) &&
         parse_number(fields[7], entry.tried, 0, most) && parse_number(fields[8], entry.right, 0, entry.tried) &&
         parse_number(fields[9], entry.seconds, 0LL, 366LL * 86400);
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
  if (!is_time_text(entry.time)) return;
  const int code = store.append_visit(entry);
  platform.trace("activity-log", {{"written", code == 0}, {"code", static_cast<long long>(code)}});
  if (code != 0)
    platform.tell_user(platform::describe_failure(store.last_failure(), code) +
                       "; this visit is not in the activity log");
}

int append_activity_entry(platform::Platform& files, const ActivityEntry& entry) {
  return append_line(files, activity_line(entry));
}

ActivityLogReading read_activity_log(platform::Platform& platform,
                                     const std::function<void(const ActivityEntry&)>& entry_found) {
  return read_activity_log(platform, {}, entry_found);
}

ActivityLogReading read_activity_log(platform::Platform& platform, const VisitWanted& wanted,
                                     const std::function<void(const ActivityEntry&)>& entry_found, LogCheck check) {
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
  Fields fields;
  LineFields parsed;
  ActivityEntry entry;
  for (std::uint64_t offset = 0; offset < size;) {
    const auto to_read = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset));
    std::size_t got = 0;
    if (const int code = platform.read_at(activity_log_file_name, offset, {chunk.data(), to_read}, got)) {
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
      // Empty lines and headings are no visits, and no fault either.
      const bool blank_or_heading = line.empty() || line.front() == '#';
      std::string_view last_name, first_name;
      if (overlong) {
        ++reading.ignored_lines;
      } else if (!find_names(line, last_name, first_name)) {
        reading.ignored_lines += !blank_or_heading;
      } else {
        // A report reads the log once per block of its class: the names
        // decide first, and only a wanted visit's texts are copied.
        const bool is_wanted = !wanted || wanted(last_name, first_name);
        if (!is_wanted && check == LogCheck::wanted_lines) {
          // passed over unchecked
        } else if (!split_fields(line, fields) || !check_fields(fields, parsed)) {
          reading.ignored_lines += !blank_or_heading;
        } else if (is_wanted) {
          entry = parsed.numbers;
          take_texts(parsed, entry);
          entry_found(entry);
        }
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
