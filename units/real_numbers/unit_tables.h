// The Real Numbers unit's own tables: the operator texts and the unit
// messages, kept as data indexed the way the lessons cite them (index 0
// unused wherever a table counts from 1), the lessons' panels and praise
// positions, and the unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/messages.h"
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

// The unit messages that several screens show, 1..9 (index 0 unused), in
// English as marked for the catalogue; a value inside a sentence is a
// numbered place. Sentences one screen shows are marked where they are drawn.
extern const std::array<std::string_view, 10> lesson_texts;
namespace text {
inline constexpr int plot_first_point = 1;
inline constexpr int your_answer = 2;
inline constexpr int enter_answer = 3;
inline constexpr int multiply = 4;
inline constexpr int divide = 5;
inline constexpr int distance_rule = 6;
inline constexpr int the_answer_is_colon = 7;
inline constexpr int multiply_equation_by = 8;  // {1} the denominator
inline constexpr int add_to_each_side = 9;      // {1} the signed term
}  // namespace text
// Message `number` in the running course's language.
std::string_view lesson_text(const course::SharedState& shared, int number);

// The unit's data for the shell: its catalogue row, title at x 137, the
// panels and praise positions of its lessons, and the keyboard left
// undrained before a problem. The rules, generator and lessons are added by
// the program.
shell::Unit unit_data();

}  // namespace real_numbers
