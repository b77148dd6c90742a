// The progress string of a progress record (144 digits, one per count of
// units 1..9, lessons 1..4, fields 1..4) and the status rules that turn the
// counts into the status codes the menus draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/progress_matrix.h"

namespace course {

inline constexpr int stored_units = 9;
inline constexpr int stored_lessons = 4;
inline constexpr int stored_fields = 4;
inline constexpr std::size_t progress_string_length = 144;

// 0-based position in the progress string of [unit][lesson][field] (all 1-based).
constexpr std::size_t progress_position(int unit, int lesson, int field) {
  return static_cast<std::size_t>(16 * (unit - 1) + 4 * (lesson - 1) + (field - 1));
}

// Fields 1..4 of units 1..9, lessons 1..4 as 144 digits, each count written
// as the last digit of its decimal form (12 -> '2'; a negative count by the
// last digit of its magnitude).
std::string encode_progress(const ProgressMatrix& progress);
// Sets fields 1..4 of units 1..9, lessons 1..4 from the digits; a character
// that is not a digit, or one missing from a short string, counts as 0.
void decode_progress(std::string_view digits, ProgressMatrix& progress);

// Lesson status from practice tried/correct: 3 when none tried, 2 when fewer
// than 5 tried or correct/tried below the ratio, else 1.
int lesson_status(int tried, int correct, float mastery_ratio);
// Unit status from the unit test total (0..20): 3 when 0, 1 when total/20
// reaches the ratio, else 2.
int unit_status(int test_total, float mastery_ratio);

// Field 5 of lessons 1..4 of units 1..9 by the lesson rule.
void apply_lesson_statuses(ProgressMatrix& progress, float mastery_ratio);

}  // namespace course
