// The Real Numbers unit's own tables: the operator texts and the unit
// messages, kept as data indexed the way the lessons cite them (index 0
// unused wherever a table counts from 1), the lessons' panels and praise
// positions, and the unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/unit.h"

namespace real_numbers {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 137;

inline constexpr int lesson_add_subtract = 1;
inline constexpr int lesson_multiply_divide = 2;
inline constexpr int lesson_rational = 3;
inline constexpr int lesson_absolute_value = 4;

// Operator texts by `op`: 1 add, 2 subtract.
inline constexpr int op_add = 1;
inline constexpr int op_subtract = 2;
inline constexpr std::array<std::string_view, 3> operator_texts{"", " + ", " - "};

// The unit messages 1..17 (index 0 unused); trailing blanks belong to the
// texts.
extern const std::array<std::string, 18> lesson_texts;
namespace text {
inline constexpr int plot_first_point = 1;
inline constexpr int your_answer = 2;
inline constexpr int enter_answer = 3;
inline constexpr int multiply = 4;
inline constexpr int divide = 5;
inline constexpr int signs_are = 6;
inline constexpr int the_same = 7;
inline constexpr int different = 8;
inline constexpr int product_is = 9;
inline constexpr int quotient_is = 10;
inline constexpr int positive = 11;
inline constexpr int negative = 12;
inline constexpr int distance_rule = 13;
inline constexpr int the_answer_is = 14;
inline constexpr int simplify_and_solve = 15;
inline constexpr int multiply_equation_by = 16;
inline constexpr int multiply_hint = 17;
}  // namespace text
const std::string& lesson_text(int number);

// The unit's data for the shell: its catalogue row, title at x 137, the
// panels and praise positions of its lessons, and the keyboard left
// undrained before a problem. The rules, generator and lessons are added by
// the program.
shell::Unit unit_data();

}  // namespace real_numbers
