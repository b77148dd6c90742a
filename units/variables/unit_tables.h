// The Variables unit's own tables: its messages, the phrase table and
// operator texts of lesson 4, its panels and praise positions, and the
// unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shell/unit.h"

namespace variables {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 150;

// The unit messages 1..11 (index 0 unused), in English as marked for the
// catalogue; a value inside a sentence is a numbered place.
extern const std::array<std::string_view, 12> unit_messages;
namespace message {
inline constexpr int the_answer_is = 1;
inline constexpr int enter_the_answer = 2;
inline constexpr int alphabetize = 3;
inline constexpr int pencil_and_paper = 4;
inline constexpr int enter_final_answer = 5;
inline constexpr int write_step_by_step = 6;
inline constexpr int step = 7;             // {1} the step's number
inline constexpr int correct_answer = 8;
inline constexpr int multiply_inside = 9;  // {1} the signed factor
inline constexpr int combine_variable_first = 10;
inline constexpr int write_expression = 11;
}  // namespace message
// Message `number` in the running course's language.
std::string_view message_text(const course::SharedState& shared, int number);

// The two standard panels of every lesson of this unit.
inline constexpr shell::Panel upper_panel{{5, 32, 314, 75}, {7, 34, 310, 73}, 1, false};
inline constexpr shell::Panel lower_panel{{25, 77, 295, 174}, {27, 79, 292, 172}, 2, true};

// The unit's data for the shell: its catalogue row, title at x 150, the
// panels and praise positions, the mode menu that beeps on a wrong key.
// The rules, generator and lessons are added by the program.
shell::Unit unit_data();

}  // namespace variables
