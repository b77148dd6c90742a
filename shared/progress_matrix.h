// A student's progress in memory: 16-bit counts indexed
// [unit 0..10][lesson 0..5][field 0..5]. Units 1..7 are the course's units
// (8 and 9 are stored and loaded but unused); lessons 1..4, and lesson 5 for
// the unit as a whole; fields 1 practice tried, 2 practice correct, 3 test
// items, 4 test correct, 5 status code.
#pragma once

#include <array>
#include <cstdint>

namespace course {

inline constexpr int field_practice_tried = 1;
inline constexpr int field_practice_correct = 2;
inline constexpr int field_test_items = 3;
inline constexpr int field_test_correct = 4;
inline constexpr int field_status = 5;
inline constexpr int unit_lesson = 5;  // [unit][5][5] holds the unit's status

// Status codes; menus draw the status mark in the palette colour of the same number.
inline constexpr int status_mastered = 1;
inline constexpr int status_worked_on = 2;
inline constexpr int status_not_tried = 3;

using ProgressMatrix = std::array<std::array<std::array<std::int16_t, 6>, 6>, 11>;

}  // namespace course
