// The four lessons of the Problem Solving unit, as the screens the shell
// runs for one problem of each mode, and the small steps they share. Each
// lesson captures its problem by reference: the program's problem
// variables, drawn anew before every problem.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "shell/unit.h"
#include "units/problem_solving/problems.h"

namespace problem_solving {

shell::LessonScreens age_lesson(const AgeProblem& problem);
shell::LessonScreens distance_lesson(const DistanceProblem& problem);
shell::LessonScreens coin_lesson(const CoinProblem& problem);
shell::LessonScreens integer_lesson(const IntegerProblem& problem);

// ---- Steps the lessons share -----------------------------------------
// Fills the message band (text rows 20 to 22 of the lower panel) with colour 0.
void clear_message_band(shell::ShellState& shell);
// Lesson text `number` at (row, column).
void print_lesson_text(shell::ShellState& shell, int row, int column, int number);
// "Enter the final answer only." wrapped from (final_row, 3) and "Use a
// pencil and paper to calculate your answer." from (pencil_row, 3), both
// within `width` columns.
void show_final_answer_texts(shell::ShellState& shell, int final_row, int pencil_row, int width);
// The space-bar pause of this unit: every other key sounds the bell.
void pause_for_space_key(shell::ShellState& shell);
// One worked step of a demonstration: lesson text `number` at (21, 3),
// `wait`, the step's formula at (row, column), the space-bar pause and the
// message band cleared.
void show_worked_step(shell::ShellState& shell, int number, void (*wait)(shell::ShellState&), int row, int column,
                      const std::string& formula);
// Its counterpart with help: lesson text `number` at (21, 3), `wait` (none
// when null), the step read at (row, column) and the band cleared.
void read_worked_step(shell::ShellState& shell, int number, void (*wait)(shell::ShellState&), std::string_view expected,
                      int row, int column);
// Message `english` in the course's language with its places filled.
std::string message(const shell::ShellState& shell, std::string_view english,
                    std::initializer_list<std::string_view> values);
// The words of message `english` before its place `place` (the answer the
// student types there), other places filled with `values`, at (row,
// column); its words after that place at the text cursor, once the answer
// is in.
void print_before_answer(shell::ShellState& shell, int row, int column, std::string_view english, int place,
                         std::initializer_list<std::string_view> values = {});
void print_after_answer(shell::ShellState& shell, std::string_view english, int place);
// The last text column inside the lower panel's frame.
inline constexpr int last_text_column = 38;
// `column`, or further left where `text` from it would run past the last
// column inside the frame.
int column_fitting(int column, std::string_view text);
// A pause of `seconds` (the standard pause with another length).
void pause_seconds_of(shell::ShellState& shell, double seconds);

}  // namespace problem_solving
