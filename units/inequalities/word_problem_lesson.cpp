// Lesson 4, "Word Problems": a weekly car rental or wage story is written as
// an inequality, simplified and solved; the only lesson answered in text
// characters, and the only one without the number line.
#include <algorithm>

#include "shared/messages.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

// Two blanks follow each step's label.
constexpr std::string_view after_label = "  ";
constexpr int label_column = 6;

// The answer as typed: "$" and blanks are never typed.
std::string typed_form(const std::string& text) {
  std::string out = text;
  std::erase_if(out, [](char ch) { return ch == '$' || ch == ' '; });
  return out;
}

// Prints step label i (1 "Write the inequality.", 2 "Combine like terms.",
// 3 "Now solve it!") and two blanks on `row`; returns the column behind them.
int print_label(shell::ShellState& shell, int i, int row) {
  // "Now solve it!" is said short where the answer and its unit word follow it.
  const std::string_view words = i == 3 ? course::trc(shell.shared, "inequality step", "Now solve it!")
                                        : lesson_text(shell.shared.language, text::write_inequality + i - 1);
  const std::string label = std::string(words) + std::string(after_label);
  shell::print_at(shell, row, label_column, label);
  shell::short_pause(shell);
  return label_column + static_cast<int>(label.size());
}

std::string unit_word(const shell::ShellState& shell, const Problem& p) {
  return std::string(course::tr(shell.shared, p.unit_word));
}

void show_story(shell::ShellState& shell, const Problem& p) {
  shell::print_wrapped_at(shell, 6, 5, 33, story_text(shell.shared.language, p), 1);
}

void demonstrate(shell::ShellState& shell, const Problem& p) {
  int row = 12;
  for (int i = 1; i <= 2; ++i) {
    print_label(shell, i, row);
    shell::print_centred_at(shell, row + 2, p.P[static_cast<std::size_t>(i)]);
    shell::pause_for_space(shell);
    row += 4;
  }
  const int column = print_label(shell, 3, row);
  shell::print_at(shell, row, column, p.P[3] + " " + unit_word(shell, p));
}

void with_help(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  print_label(shell, 1, 12);
  shell::print_centred_at(shell, 14, p.P[1]);
  shell::pause(shell);
  print_label(shell, 2, 16);
  const std::string combined = typed_form(p.P[2]);
  shell::read_text_step(shell, combined, 18, 14, static_cast<int>(combined.size()));
  const int column = print_label(shell, 3, 20);
  const std::string solution = typed_form(p.P[3]);
  shell.position.problem_score = 0;
  const bool right = shell::read_text_step(shell, solution, 20, column, static_cast<int>(solution.size()));
  // A wrong answer has been replaced by the expected one, as long as it.
  shell::print_at(shell, 20, column + static_cast<int>(solution.size()), " " + unit_word(shell, p));
  if (right) {
    clear_box(shell, upper_block);
    shell::show_praise(program);
  }
}

void final_answer(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  shell.text.wrap_width = 34;
  shell.text.text_column = 5;
  shell.text.line_step = 1;
  shell::print_wrapped_from(shell, 12, course::tr(shell.shared, final_answer_text));
  shell::print_wrapped_from(shell, 20, course::tr(shell.shared, pencil_and_paper_text));
  shell.position.problem_score = 0;
  // The question and a blank before the answer.
  const std::string question = lesson_text(shell.shared.language, text::how_many, {unit_word(shell, p)}) + " ";
  shell::print_at(shell, 15, 5, question);
  const std::string& answer = p.T[5];
  const bool right =
      shell::read_text_step(shell, answer, 15, 5 + static_cast<int>(question.size()), static_cast<int>(answer.size()));
  clear_box(shell, message_area);
  if (right) {
    shell::show_praise(program);
  } else {
    const std::string correction =
        lesson_text(shell.shared.language, text::correct_answer_in_units, {answer, unit_word(shell, p)});
    shell::print_wrapped_at(shell, 19, 5, 34, correction);
  }
}

}  // namespace

shell::LessonScreens word_problem_lesson(const Problem& p) {
  return shell::lesson_screens(p, show_story, demonstrate, with_help, final_answer);
}

}  // namespace inequalities
