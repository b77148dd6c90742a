// Fuzzes the progress-digit codec and the status rules: the first part of
// the input is a progress string of any length and any characters, the
// rest a matrix of arbitrary 16-bit counts and a mastery threshold.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "shared/progress_codec.h"

namespace {

using namespace course;

std::int16_t int16_at(const std::uint8_t* data) {
  return static_cast<std::int16_t>(data[0] | (data[1] << 8));
}

void check_digits(std::string_view digits) {
  ProgressMatrix progress{};
  decode_progress(digits, progress);
  const std::string encoded = encode_progress(progress);
  FUZZ_CHECK(encoded.size() == progress_string_length);
  for (std::size_t i = 0; i < progress_string_length; ++i) {
    const char c = i < digits.size() ? digits[i] : '0';
    FUZZ_CHECK(encoded[i] == (c >= '0' && c <= '9' ? c : '0'));
  }
}

// Counts in memory may be anything a unit program leaves; their saved digit
// is the last decimal digit of the magnitude.
void check_counts(const std::uint8_t* data, std::size_t size) {
  ProgressMatrix progress{};
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson)
      for (int field = 1; field <= stored_fields; ++field) {
        const std::size_t at = 2 * progress_position(unit, lesson, field);
        progress[unit][lesson][field] = at + 1 < size ? int16_at(data + at) : 0;
      }
  const std::string encoded = encode_progress(progress);
  ProgressMatrix decoded{};
  decode_progress(encoded, decoded);
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson)
      for (int field = 1; field <= stored_fields; ++field) {
        int count = progress[unit][lesson][field];
        if (count < 0) count = -count;
        FUZZ_CHECK(decoded[unit][lesson][field] == count % 10);
      }
}

void check_statuses(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return;
  const int tried = int16_at(data);
  const int correct = int16_at(data + 2);
  const float ratio = static_cast<float>(int16_at(data + 4)) / 100.0f;
  const int lesson = lesson_status(tried, correct, ratio);
  FUZZ_CHECK(lesson >= status_mastered && lesson <= status_not_tried);
  FUZZ_CHECK((lesson == status_not_tried) == (tried == 0));
  if (tried > 0 && tried < 5) FUZZ_CHECK(lesson == status_worked_on);
  const int unit = unit_status(tried, ratio);
  FUZZ_CHECK(unit >= status_mastered && unit <= status_not_tried);
  FUZZ_CHECK((unit == status_not_tried) == (tried == 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t digits_size = std::min(size, progress_string_length + 16);
  check_digits({reinterpret_cast<const char*>(data), digits_size});
  check_counts(data, size);
  check_statuses(data, size);
  return 0;
}
