// The Factoring Monomials unit's own tables: lesson texts, panels, praise
// rows and the unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shared/shared_state.h"
#include "shell/screen.h"
#include "shell/unit.h"

namespace factoring_monomials {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 110;

// The lesson texts 1..16 (index 0 unused); in entries 12, 15 and 16 place
// {1} is the divisor, the letter and the GCF.
extern const std::array<std::string, 17> lesson_texts;
namespace text {
inline constexpr int answer_is = 1;
inline constexpr int enter_answer = 2;  // shown by no screen
inline constexpr int alphabetize = 3;
inline constexpr int pencil_and_paper = 4;
inline constexpr int final_answer = 5;
inline constexpr int multiply = 6;
inline constexpr int divide = 7;
inline constexpr int multiply_rule = 8;
inline constexpr int divide_rule = 9;
inline constexpr int power_rule = 10;
inline constexpr int simplify = 11;
inline constexpr int divide_coefficients_by = 12;
inline constexpr int find_missing_factor = 13;
inline constexpr int gcf_of_coefficients = 14;
inline constexpr int highest_power_of = 15;
inline constexpr int gcf_is = 16;
}  // namespace text
// Text `number` in English, as the table holds it (the worksheets' key).
const std::string& lesson_text(int number);
// Text `number` in the running course's language.
std::string_view lesson_text(const course::SharedState& shared, int number);

// The heading of lesson 4's problem (not one of the numbered texts).
inline constexpr std::string_view find_gcf_heading = N_("Find the Greatest Common Factor:");

// The unit's two panels: the upper one framed in colour 1 around the
// problem, the lower one framed in colour 2 around the work. To clear the
// lower panel is to draw it again.
inline constexpr shell::Panel upper_panel{{20, 32, 300, 85}, {22, 34, 298, 83}, 1, false};
inline constexpr shell::Panel lower_panel{{5, 87, 312, 174}, {7, 89, 310, 172}, 2, true};

// The unit's data for the shell: its catalogue row, title at x 110, the
// panels of every lesson, the praise rows (17 in lessons 1 and 2, 20 in
// lessons 3 and 4), no discard of typed-ahead keys before a problem and
// error messages from row 18. The rules, generator and lessons are added by the
// program.
shell::Unit unit_data();

}  // namespace factoring_monomials
