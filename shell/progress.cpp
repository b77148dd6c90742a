#include "shell/progress.h"

namespace shell {

using course::field_practice_correct;
using course::field_practice_tried;
using course::field_status;
using course::field_test_correct;
using course::field_test_items;

int lesson_status(int practice_tried, int practice_correct) {
  if (practice_tried <= 0) return course::status_not_tried;
  if (practice_tried < 5) return course::status_worked_on;
  // c / t >= 0.8 in whole numbers, so no rounding decides a borderline run.
  if (5 * practice_correct >= 4 * practice_tried) return course::status_mastered;
  return course::status_worked_on;
}

void recompute_statuses(course::ProgressMatrix& progress) {
  for (int slot = 1; slot <= unit_slot_count; ++slot) {
    for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
      auto& fields = progress[slot][lesson];
      fields[field_status] =
          static_cast<std::int16_t>(lesson_status(fields[field_practice_tried], fields[field_practice_correct]));
    }
  }
}

void reset_practice_score(course::ProgressMatrix& progress, int slot, int lesson) {
  progress[slot][lesson][field_practice_correct] = 0;
}

void record_practice_problem(course::ProgressMatrix& progress, int slot, int lesson, int problem_number) {
  progress[slot][lesson][field_practice_tried] = static_cast<std::int16_t>(problem_number);
}

void count_practice_correct(course::ProgressMatrix& progress, int slot, int lesson) {
  ++progress[slot][lesson][field_practice_correct];
}

void start_unit_test(course::ProgressMatrix& progress, int slot) {
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    progress[slot][lesson][field_test_correct] = 0;
    progress[slot][lesson][field_test_items] = test_items_per_lesson;
  }
}

void count_test_correct(course::ProgressMatrix& progress, int slot, int lesson) {
  ++progress[slot][lesson][field_test_correct];
}

int test_correct_total(const course::ProgressMatrix& progress, int slot) {
  int sum = 0;
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) sum += progress[slot][lesson][field_test_correct];
  return sum;
}

int record_test_result(course::ProgressMatrix& progress, int slot) {
  // sum / 20 < 0.8 in whole numbers: 5 * sum < 4 * 20.
  const int sum = test_correct_total(progress, slot);
  const int status = 5 * sum < 4 * test_item_count ? course::status_worked_on : course::status_mastered;
  progress[slot][course::unit_lesson][field_status] = static_cast<std::int16_t>(status);
  return status;
}

}  // namespace shell
