// The Problem Solving unit's own tables: lesson texts with the eight
// possessive names, the phrase rows of the four kinds of problem, the
// integer labels, the coin tables, its panels, the message band and its
// praise positions, and the unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/shared_state.h"
#include "shell/unit.h"

namespace problem_solving {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 125;

inline constexpr int lesson_age = 1;
inline constexpr int lesson_distance = 2;
inline constexpr int lesson_coin = 3;
inline constexpr int lesson_integer = 4;

// Lesson texts 1..16 (index 0 unused); 9..16 are the possessive names,
// which stay as they are in every language.
extern const std::array<std::string_view, 17> lesson_texts;
namespace text {
inline constexpr int combine_like_terms = 1;
inline constexpr int pencil_and_paper = 2;
inline constexpr int final_answer_only = 3;
inline constexpr int define_variables = 4;
inline constexpr int correct_answer = 5;
inline constexpr int write_equation = 6;
inline constexpr int look_at_answer = 7;
inline constexpr int solve_equation = 8;
inline constexpr int first_name = 9;  // John's; the names run to 16, Phil's
inline constexpr int name_count = 8;
}  // namespace text
std::string_view lesson_text(int number);
// Lesson text `number` in the running course's language.
std::string_view lesson_text(const course::SharedState& shared, int number);

// Integer labels 1..5 (index 0 unused).
extern const std::array<std::string_view, 6> integer_labels;

// The five coin types 1..5 (index 0 unused): name in a sentence, name as a
// label, value text and value in whole cents, so that money is counted
// exactly.
inline constexpr int coin_type_count = 5;
extern const std::array<std::string_view, 6> coin_names;
extern const std::array<std::string_view, 6> coin_labels;
extern const std::array<std::string_view, 6> coin_value_texts;
extern const std::array<int, 6> coin_cents;

// The unit's two panels, drawn before every problem of every lesson.
inline constexpr shell::Panel upper_panel{{15, 32, 300, 75}, {17, 34, 298, 73}, 1, false};
inline constexpr shell::Panel lower_panel{{5, 77, 312, 174}, {7, 79, 310, 172}, 2, false};
// The message band: text rows 20 to 22 inside the lower panel.
inline constexpr shell::Box message_band{7, 152, 305, 172};
// Cleared before the praise of mode 2 of the distance lesson.
inline constexpr shell::Box distance_praise_strip{7, 79, 310, 87};

// The unit's data for the shell: its catalogue row, title at x 125, the
// panels, the praise positions, the beeping space-bar pauses and the
// shell's error handler. The rules, generator and lessons are added by the
// program.
shell::Unit unit_data();

}  // namespace problem_solving
