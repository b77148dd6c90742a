// Fuzzes the byte layouts of ROSTER.DAT and the progress files: the input is
// a file of either kind as a shared folder may hold it (any bytes, any
// length, a torn last record). Each record is read the way a lookup reads
// it, and what the course would write back from it must be that record.
#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"

namespace {

using namespace course;

std::string_view text_at(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  return {reinterpret_cast<const char*>(record.data()) + offset, width};
}

float check_roster_record(std::span<const std::uint8_t> record) {
  const RosterEntry entry = parse_roster_record(record);
  if (record.size() < roster_record_size) {
    FUZZ_CHECK(entry.progress_file_name.empty() && entry.threshold_hundredths == 0);
    return default_mastery_ratio;
  }
  FUZZ_CHECK(entry.progress_file_name.size() <= file_name_width);
  FUZZ_CHECK(entry.progress_file_name.empty() || entry.progress_file_name.back() != ' ');
  if (!is_progress_file_name(entry.progress_file_name)) return default_mastery_ratio;
  // A name the course follows must stay a file of the data directory.
  const std::filesystem::path path(entry.progress_file_name);
  FUZZ_CHECK(!path.has_parent_path() && !path.has_root_path() && path.filename() == path);
  FUZZ_CHECK(entry.progress_file_name != "." && entry.progress_file_name != "..");
  FUZZ_CHECK(!is_progress_file_name(std::string(roster_file_name)));
  return static_cast<float>(entry.threshold_hundredths) / 100.0f;
}

void check_progress_record(std::span<const std::uint8_t> record, float mastery_ratio) {
  if (record.size() < progress_record_size) {
    FUZZ_CHECK(progress_digits_of(record).empty());
    return;
  }
  const std::string last = field_name(text_at(record, 0, last_name_width), last_name_width);
  const std::string first = field_name(text_at(record, last_name_width, first_name_width), first_name_width);
  FUZZ_CHECK(names_match(record, last, first));

  const std::string digits = progress_digits_of(record);
  FUZZ_CHECK(digits.size() == progress_string_length);
  // A save of an unchanged record writes back the very bytes it read.
  const ProgressRecord rebuilt = make_progress_record(last, first, digits);
  FUZZ_CHECK(std::ranges::equal(rebuilt, record));

  ProgressMatrix progress{};
  decode_progress(digits, progress);
  apply_lesson_statuses(progress, mastery_ratio);
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson)
      FUZZ_CHECK(progress[unit][lesson][field_status] >= status_mastered &&
                 progress[unit][lesson][field_status] <= status_not_tried);
  const std::string saved = encode_progress(progress);
  for (std::size_t i = 0; i < progress_string_length; ++i)
    FUZZ_CHECK(saved[i] == (digits[i] >= '0' && digits[i] <= '9' ? digits[i] : '0'));

  const std::string line = user_file_line(last, first);
  FUZZ_CHECK(line.starts_with(last) && line.ends_with(first + "\r\n"));
  const std::size_t first_at = line.size() - first.size() - 2;
  FUZZ_CHECK(first_at % 14 == 0 && first_at > last.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  float mastery_ratio = default_mastery_ratio;
  for (std::size_t at = 0; at < size; at += roster_record_size)
    mastery_ratio = check_roster_record(file.subspan(at, std::min(roster_record_size, size - at)));
  for (std::size_t at = 0; at < size; at += progress_record_size)
    check_progress_record(file.subspan(at, std::min(progress_record_size, size - at)), mastery_ratio);
  return 0;
}
