/*
 * Converts the progress matrix to and from its digit string and derives statuses from the counts.
 * The string carries fields 1..4 only, so after decoding, or after counts change,
 * apply_lesson_statuses has to run to bring the status field up to date.
 */
#include "shared/progress_codec.h"

namespace course {

std::string encode_progress(const ProgressMatrix& progress) {
  std::string digits(progress_string_length, '0');
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson)
      for (int field = 1; field <= stored_fields; ++field) {
        int count = progress[unit][lesson][field];
        if (count < 0) count = -count;
        // Unit 2, lesson 3, field 4 lands at 16 + 8 + 3 = 27, and the last cell at 143. Only one
        // digit is kept, so a count of 12 decodes as 2.
        digits[progress_position(unit, lesson, field)] = static_cast<char>('0' + count % 10);
      }
  return digits;
}

void decode_progress(std::string_view digits, ProgressMatrix& progress) {
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson)
      for (int field = 1; field <= stored_fields; ++field) {
        const std::size_t at = progress_position(unit, lesson, field);
        const char c = at < digits.size() ? digits[at] : '0';
        progress[unit][lesson][field] = static_cast<std::int16_t>(c >= '0' && c <= '9' ? c - '0' : 0);
      }
}

int lesson_status(int tried, int correct, float mastery_ratio) {
  if (tried == 0) return status_not_tried;
  if (tried < 5) return status_worked_on;
  // Compared as single-precision quotients, the way the unit programs judge mastery.
  const float ratio = static_cast<float>(correct) / static_cast<float>(tried);
  // With a ratio of 0.8f, 4 right of 5 is mastered because both sides round to the same float; a
  // double quotient would fall just below it.
  return ratio >= mastery_ratio ? status_mastered : status_worked_on;
}

int unit_status(int test_total, float mastery_ratio) {
  if (test_total == 0) return status_not_tried;
  const float ratio = static_cast<float>(test_total) / 20.0f;
  return ratio >= mastery_ratio ? status_mastered : status_worked_on;
}

void apply_lesson_statuses(ProgressMatrix& progress, float mastery_ratio) {
  for (int unit = 1; unit <= stored_units; ++unit)
    for (int lesson = 1; lesson <= stored_lessons; ++lesson) {
      // A reference, so the status is written into the matrix itself.
      auto& cells = progress[unit][lesson];
      cells[field_status] = static_cast<std::int16_t>(
          lesson_status(cells[field_practice_tried], cells[field_practice_correct], mastery_ratio));
    }
}

}  // namespace course
