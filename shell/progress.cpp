/*
 * Keeps the practice and test counts of a unit in the progress matrix and turns them into status
 * codes. The matrix is the only state, indexed by slot, lesson and field. The count functions only
 * add one, so reset_practice_score or start_unit_test has to run before a new round is counted,
 * and record_test_result belongs after the last test item.
 */
#include "shell/progress.h"

#include "shared/progress_codec.h"

namespace shell {

using course::field_practice_correct;
using course::field_practice_tried;
using course::field_status;
using course::field_test_correct;
using course::field_test_items;

int lesson_status(int practice_tried, int practice_correct) {
  return course::lesson_status(practice_tried, practice_correct, mastery_ratio);
}

void recompute_statuses(course::ProgressMatrix& progress) { course::apply_lesson_statuses(progress, mastery_ratio); }

void reset_practice_score(course::ProgressMatrix& progress, int slot, int lesson) {
  // Clears the right answers only; the tried count is overwritten by record_practice_problem, not
  // added up.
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
  // Whole numbers keep the limit exact: 16 right gives 80 < 80, which is false, so mastered; 15
  // gives 75 < 80, so worked on.
  const int status = 5 * sum < 4 * test_item_count ? course::status_worked_on : course::status_mastered;
  // The test status goes into the unit_lesson entry of the slot, and the status fields of the
  // single lessons are not derived from it.
  progress[slot][course::unit_lesson][field_status] = static_cast<std::int16_t>(status);
  return status;
}

}  // namespace shell
