// The Linear Equations unit's own tables: lesson texts, panels and praise
// positions, and the unit record the shell runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/shared_state.h"
#include "shell/unit.h"

namespace linear_equations {

// The unit's key in the course catalogue, from the build.
inline constexpr std::string_view unit_key = COURSE_UNIT_KEY;
inline constexpr int unit_title_x = 122;

// The lesson texts 1..20 (index 0 unused), in English as the catalogue
// marks them; entries 6, 7 and 9 have a place {1} for a number.
extern const std::array<std::string, 21> lesson_texts;
namespace text {
inline constexpr int enter_answer = 2;
inline constexpr int pencil_and_paper = 3;
inline constexpr int final_answer_only = 4;
inline constexpr int correct_answer = 5;
inline constexpr int multiply_inside = 6;
inline constexpr int subtract = 7;
inline constexpr int combine_like_terms = 8;
inline constexpr int divide_each_side = 9;
inline constexpr int write_equation = 10;
inline constexpr int simplify_and_solve = 11;
inline constexpr int now_solve = 12;
inline constexpr int graph = 13;
inline constexpr int arrow = 14;
inline constexpr int plot_point = 15;
inline constexpr int record_coordinates = 16;
inline constexpr int draw_line = 17;
inline constexpr int graph_through_points = 18;
inline constexpr int draw_line_through_points = 19;
inline constexpr int plot_for_you = 20;
}  // namespace text
// Entry `number` in English (the catalogue's key).
const std::string& lesson_text(int number);
// Entry `number` in the running course's language, as screen text.
std::string_view lesson_text(const course::SharedState& shared, int number);
// The same with its place {1} filled by `value`.
std::string lesson_text(const course::SharedState& shared, int number, std::string_view value);

// The unit's data for the shell: its catalogue row, title at x 122, the
// panels and praise positions of its lessons. The rules, generator and
// lessons are added by the program.
shell::Unit unit_data();

}  // namespace linear_equations
