// The small screen steps that all four lessons of the unit use.
#include <algorithm>

#include "shared/messages.h"
#include "shell/lesson_screen.h"
#include "shell/screen.h"
#include "shell/text_layout.h"
#include "units/problem_solving/lessons.h"
#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {

void clear_message_band(shell::ShellState& shell) {
  shell::clear_strip(shell.platform, message_band.x1, message_band.y1, message_band.x2, message_band.y2);
}

void print_lesson_text(shell::ShellState& shell, int row, int column, int number) {
  shell::print_at(shell, row, column, lesson_text(shell.shared, number));
}

// The wrapped lines start at column 3 in both places. Callers pick the rows: the distance lesson
// puts the final-answer text in the message band, the integer lesson the pencil text.
void show_final_answer_texts(shell::ShellState& shell, int final_row, int pencil_row, int width) {
  shell::print_wrapped_at(shell, final_row, 3, width, lesson_text(shell.shared, text::final_answer_only));
  shell::print_wrapped_at(shell, pencil_row, 3, width, lesson_text(shell.shared, text::pencil_and_paper));
}

void pause_for_space_key(shell::ShellState& shell) { shell::pause_for_space(shell, true); }

// The formula stays on the screen and only the instruction goes, so `row` must lie outside the
// message band.
void show_worked_step(shell::ShellState& shell, int number, void (*wait)(shell::ShellState&), int row, int column,
                      const std::string& formula) {
  print_lesson_text(shell, 21, 3, number);
  wait(shell);
  shell::print_at(shell, row, column, formula);
  pause_for_space_key(shell);
  clear_message_band(shell);
}

void read_worked_step(shell::ShellState& shell, int number, void (*wait)(shell::ShellState&), std::string_view expected,
                      int row, int column) {
  print_lesson_text(shell, 21, 3, number);
  // A null `wait` asks for the answer as soon as the instruction is printed.
  if (wait != nullptr) wait(shell);
  read_step(shell, expected, row, column);
  clear_message_band(shell);
}

std::string message(const shell::ShellState& shell, std::string_view english,
                    std::initializer_list<std::string_view> values) {
  return course::format_message(course::tr(shell.shared, english), values);
}

// Translates first and splits afterwards, so the answer falls where the language's own word order
// puts it. For "{1}'s distance: {2}" with place 2 and the name Jack this prints "Jack's distance:
// ".
void print_before_answer(shell::ShellState& shell, int row, int column, std::string_view english, int place,
                         std::initializer_list<std::string_view> values) {
  const std::string_view before = course::split_at_place(course::tr(shell.shared, english), place).before;
  shell::print_at(shell, row, column, course::format_message(before, values));
}

// The tail is printed as it stands, without filling places, so the answer's place must be the last
// one in the message.
void print_after_answer(shell::ShellState& shell, std::string_view english, int place) {
  shell.platform.display().print(course::split_at_place(course::tr(shell.shared, english), place).after);
}

int column_fitting(int column, std::string_view text) {
  // A text of 10 characters wanted at column 35 moves to 38 - 10 + 1 = 29 and ends exactly on
  // column 38. Texts of up to 38 characters keep the column at 1 or more.
  return std::min(column, last_text_column - static_cast<int>(text.size()) + 1);
}

// The length travels through the shell's text state, and the earlier value is not put back here.
void pause_seconds_of(shell::ShellState& shell, double seconds) {
  shell.text.delay_seconds = seconds;
  shell::pause(shell);
}

}  // namespace problem_solving
