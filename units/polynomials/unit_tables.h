// The Polynomials unit's own tables: its messages, panels, the strips it
// clears below an answer and its praise positions, and the unit record the
// shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/shared_state.h"
#include "shell/unit.h"

namespace polynomials {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 137;
inline constexpr int lesson_title_centre_x = 175;
inline constexpr int error_message_row = 18;

// The unit messages 1..14 (index 0 unused).
extern const std::array<std::string, 15> messages;
namespace message {
inline constexpr int the_answer_is = 1;
inline constexpr int enter_the_answer = 2;
inline constexpr int enter_final_answer = 3;
inline constexpr int pencil_and_paper = 4;
inline constexpr int add = 5;
inline constexpr int subtract = 6;
inline constexpr int descending_order = 7;
inline constexpr int combine_like_terms = 8;
inline constexpr int write_vertically = 9;
inline constexpr int change_bottom_signs = 10;
inline constexpr int degree_definition = 11;
inline constexpr int find_the_degree = 12;
inline constexpr int add_the_exponents = 13;
inline constexpr int multiply = 14;
}  // namespace message
// Message `number` in English, as the table holds it (the worksheets' key).
const std::string& message_text(int number);
// Message `number` in the running course's language.
std::string_view message_text(const course::SharedState& shared, int number);

// The two panels every lesson gets before each problem.
inline constexpr shell::Panel upper_panel{{12, 32, 308, 81}, {14, 34, 306, 79}, 1, false};
inline constexpr shell::Panel lower_panel{{5, 83, 312, 174}, {7, 85, 310, 172}, 2, true};

// The strip cleared below the work after an answer: from y 143 in the
// combining lesson, whose columns reach lower, from y 148 elsewhere.
shell::Box bottom_clear_strip(int lesson);

// The unit's data for the shell: its catalogue row, titles, panels,
// praise positions and error row. The rules, generator and lessons are
// added by the program.
shell::Unit unit_data();

}  // namespace polynomials
