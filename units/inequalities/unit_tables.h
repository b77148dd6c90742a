// The Inequalities unit's own tables: the signs, the lesson texts, the
// word-problem stories, the panels and praise positions, and the unit
// record the shell runs.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shell/screen.h"
#include "shell/unit.h"

namespace inequalities {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;

// A sign is an index into sign_texts: 1 ">", 2 "<" (index 0 unused).
inline constexpr int sign_greater = 1;
inline constexpr int sign_less = 2;
extern const std::array<std::string_view, 3> sign_texts;
const std::string_view& sign_text(int sign);
// s -> (s mod 2) + 1.
constexpr int reversed_sign(int sign) { return sign % 2 + 1; }

// The lesson texts 1..16 (index 0 unused), in English as the catalogue
// marks them; {1}, {2} are the places of their values.
extern const std::array<std::string_view, 17> lesson_texts;
namespace text {
inline constexpr int add_to_each_side = 1;
inline constexpr int now_divide_by = 2;
inline constexpr int reversal_note = 3;
// Followed by the solution drawn as a formula.
inline constexpr int correct_answer = 4;
inline constexpr int solve_both = 5;
inline constexpr int combine_them = 6;
inline constexpr int set_greater_than = 7;
inline constexpr int set_less_than = 8;
inline constexpr int set_between = 9;
inline constexpr int set_empty = 10;
inline constexpr int write_inequality = 11;
inline constexpr int combine_like_terms = 12;
// Step 3, "Now solve it!", is the lesson's own short message.
// The unit word of a word problem is entry 12 + its sign index.
inline constexpr int unit_words = 12;
// The word problem's answer and unit word.
inline constexpr int correct_answer_in_units = 15;
inline constexpr int how_many = 16;
}  // namespace text
// Entry `number` in English (the catalogue's key).
std::string lesson_text(int number);
// Entry `number` in `language`, as screen text.
std::string_view lesson_text(course::Language language, int number);
// The same with its places filled by `values`.
std::string lesson_text(course::Language language, int number, std::initializer_list<std::string_view> values);

inline constexpr std::string_view fraction_note_text = N_("Enter the unreduced fraction.");
// The word problems' instructions under the story.
inline constexpr std::string_view final_answer_text = N_("Enter the final answer.");
inline constexpr std::string_view pencil_and_paper_text = N_("You may use pencil and paper to calculate your answer.");

// The word-problem stories: kind 1 a weekly car rental, kind 2 a weekly
// wage with commission (index 0 unused), each a message with the name {1},
// the weekly amount {2}, the rate {3} and the total {4}; and the five
// story names.
inline constexpr int story_rental = 1;
inline constexpr int story_wage = 2;
struct Story {
  std::string_view message;
};
extern const std::array<Story, 3> stories;
extern const std::array<std::string_view, 6> story_names;

// The clearing rectangles of the lower panel.
inline constexpr shell::Box message_area{27, 150, 292, 172};
inline constexpr shell::Box upper_lines{27, 79, 292, 99};
inline constexpr shell::Box upper_block{27, 79, 292, 118};

// The unit's upper and lower panels, drawn before every problem.
inline constexpr shell::Panel upper_panel{{5, 32, 312, 75}, {7, 34, 310, 73}, 1, false};
inline constexpr shell::Panel lower_panel{{13, 77, 306, 174}, {15, 79, 304, 172}, 2, true};

// The unit's data for the shell: its catalogue row, panels, praise places
// and switches. The rules, generator and lessons are added by the program.
shell::Unit unit_data();

}  // namespace inequalities
