// Progress bookkeeping of a unit program: the writes the lesson flow makes
// into the progress matrix and the status codes derived from the counts.
// Pure functions over the matrix, so the rules can be checked without a
// screen. Every write goes to the running unit's own slot; the practice
// fields describe the latest practice run of a lesson, the test fields the
// latest unit test.
#pragma once

#include "shared/progress_matrix.h"

namespace shell {

// Unit slots whose lesson statuses are recomputed (all nine, including the
// ones no unit uses, because they travel in the stored record too).
inline constexpr int unit_slot_count = 9;
inline constexpr int lessons_per_unit = 4;
inline constexpr int test_items_per_lesson = 5;
inline constexpr int test_item_count = 20;
inline constexpr float mastery_ratio = 0.8f;

// Status of one lesson from its practice counts by the course's lesson rule
// with the unit programs' fixed ratio 0.8: 3 when nothing was tried, 2 with
// fewer than five tries or a ratio below 0.8, 1 otherwise.
int lesson_status(int practice_tried, int practice_correct);

// Field 5 of lessons 1..4 of every slot 1..9, from the practice counts.
void recompute_statuses(course::ProgressMatrix& progress);

// Practice correct of (slot, lesson) := 0; called by a lesson routine in
// practice on problem 1, before its answer is read.
void reset_practice_score(course::ProgressMatrix& progress, int slot, int lesson);

// Practice tried := problem_number (1 at the start of a practice run).
void record_practice_problem(course::ProgressMatrix& progress, int slot, int lesson, int problem_number);

// Praise in practice: practice correct += 1.
void count_practice_correct(course::ProgressMatrix& progress, int slot, int lesson);

// Start of the unit test: for lessons 1..4 test correct := 0, test items := 5.
void start_unit_test(course::ProgressMatrix& progress, int slot);

// Praise in the test: test correct of the item's lesson += 1.
void count_test_correct(course::ProgressMatrix& progress, int slot, int lesson);

// Sum of the four lessons' test-correct counts.
int test_correct_total(const course::ProgressMatrix& progress, int slot);

// Results screen after item 20: the unit's test status becomes 1 when at
// least 80% of the 20 items were right (16 or more), otherwise 2. Returns it.
int record_test_result(course::ProgressMatrix& progress, int slot);

}  // namespace shell
