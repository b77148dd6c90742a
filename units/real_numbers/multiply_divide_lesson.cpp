// Lesson 2, "Multiply/Divide Integers": the size of a product or quotient
// shown as an array of symbols (|a| rows of |b|), the sign given by the sign
// rule in two sentences, a division written in the long-division layout.
// The answer is a signed number typed without "+" and judged as text.
#include <cstdlib>
#include <memory>

#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/problem_building.h"
#include "shell/text_layout.h"
#include "units/real_numbers/lessons.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// Two frames side by side, three pixels thick: the array on the left, the
// problem and the sign rule on the right.
void draw_two_column_frame(platform::Framebuffer& fb, int mode) {
  for (int k = 0; k < 3; ++k) {
    platform::draw_box(fb, 4 + k, 32 + k, 189 - k, 172 - k, 1);
    platform::draw_box(fb, 193 + k, 32 + k, 315 - k, 172 - k, 2);
  }
  platform::fill_box(fb, 7, 35, 183, 168, 0);
  platform::fill_box(fb, 196, 35, 312, 169, 0);
  platform::fill_box(fb, 193, 70, 315, 71, 2);
  if (mode <= 2) platform::fill_box(fb, 7, 35, 186, 169, 0);
}

const std::string& digit_text(const shell::ShellState& shell, int digit) {
  return shell.shared.digit_texts[static_cast<std::size_t>(digit)];
}

// The column labels 1..|b| over the array; when counting out a quotient a
// half pause follows each label.
void column_count(shell::ShellState& shell, const SignRuleProblem& p) {
  for (int j = 1; j <= std::abs(p.b); ++j) {
    print_at(shell, 6, 2 * j + 4, digit_text(shell, j));
    if (!p.multiplying()) shell::short_pause(shell);
  }
}

void draw_symbol_array(shell::ShellState& shell, const SignRuleProblem& p) {
  auto& fb = shell.platform.display().pixels();
  // One of the six picture characters (faces, heart, diamond, club, spade).
  const char symbol = static_cast<char>(shell::random_from_one(shell.random, 6));
  for (int k = 0; k <= 3; ++k) platform::draw_box(fb, 28 + k, 50 + k, 181 - k, 132 - k, 1);
  platform::fill_box(fb, 32, 54, 177, 127, 0);
  platform::fill_box(fb, 7, 35, 27, 134, 0);
  platform::fill_box(fb, 7, 136, 186, 169, 0);
  platform::fill_box(fb, 7, 35, 186, 49, 0);
  const std::string cell(1, symbol);
  for (int r = 1; r <= std::abs(p.a); ++r)
    for (int j = 1; j <= std::abs(p.b); ++j) print_at(shell, r + 7, 2 * j + 4, cell);
  for (int r = 1; r <= std::abs(p.a); ++r) print_at(shell, r + 7, 3, digit_text(shell, r));
  // Dividing, the column labels are left for the column count.
  if (p.multiplying())
    for (int j = 1; j <= std::abs(p.b); ++j) print_at(shell, 6, 2 * j + 4, digit_text(shell, j));
}

void print_sign_sentence(shell::ShellState& shell, int row, std::string_view text) {
  print_wrapped_at(shell, row, 26, 14, text, 1);
}

// The sign rule: whether the signs agree, then the sign of the result.
std::string_view first_sign_sentence(const SignRuleProblem& p) {
  return p.result_negative ? N_("The signs are  different.") : N_("The signs are  the same.");
}

std::string_view second_sign_sentence(const SignRuleProblem& p) {
  if (p.multiplying()) return p.result_negative ? N_("The product is negative.") : N_("The product is positive.");
  return p.result_negative ? N_("The quotient is negative.") : N_("The quotient is positive.");
}

void sign_sentences(shell::ShellState& shell, const SignRuleProblem& p, bool with_pause) {
  print_sign_sentence(shell, 11, course::tr(shell.shared, first_sign_sentence(p)));
  if (with_pause) shell::short_pause(shell);
  print_sign_sentence(shell, 14, course::tr(shell.shared, second_sign_sentence(p)));
}

// "The answer is :" and the worked problem on row 20, under its own bar.
void show_worked_answer(shell::ShellState& shell, const SignRuleProblem& p) {
  print_at(shell, 18, 3, lesson_text(shell.shared, text::the_answer_is_colon));
  print_at(shell, 20, 5, p.problem_text + p.expected_text);
  if (!p.multiplying())
    platform::fill_box(shell.platform.display().pixels(), p.division_bar_left_x() - 168, 150,
                       p.division_bar_right_x() - 168, 151, 3);
}

// Where the answer goes: the cursor right behind the problem text, as the
// problem screen leaves it. The sign sentences move the saved cursor, so
// the screens of the modes read it from here.
struct AnswerCell {
  int row = 0;
  int column = 0;
};

bool read_signed_answer(shell::ShellState& shell, const SignRuleProblem& p, const AnswerCell& at) {
  const std::string expected = p.typed_expected();
  return read_text_step(shell, expected, at.row, at.column, static_cast<int>(expected.size()));
}

void show_problem(shell::ShellState& shell, const SignRuleProblem& p, AnswerCell& answer_at) {
  auto& fb = shell.platform.display().pixels();
  draw_two_column_frame(fb, shell.position.current_mode);
  print_at(shell, 6, 26, lesson_text(shell.shared, p.multiplying() ? text::multiply : text::divide));
  print_at(shell, 8, 26, p.problem_text);
  shell::save_cursor(shell.platform, shell.text);
  answer_at = {shell.text.saved_row, shell.text.saved_column};
  if (!p.multiplying()) platform::fill_box(fb, p.division_bar_left_x(), 54, p.division_bar_right_x(), 55, 3);
}

void demonstrate(shell::ShellState& shell, const SignRuleProblem& p, const AnswerCell& answer_at) {
  draw_symbol_array(shell, p);
  shell::pause(shell);
  sign_sentences(shell, p, true);
  shell::pause(shell);
  if (!p.multiplying()) column_count(shell, p);
  print_at(shell, answer_at.row, answer_at.column, p.expected_text);
}

void with_help(shell::UnitProgram& program, const SignRuleProblem& p, const AnswerCell& answer_at) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  draw_symbol_array(shell, p);
  shell::pause(shell);
  sign_sentences(shell, p, true);
  shell::pause(shell);
  if (read_signed_answer(shell, p, answer_at)) {
    shell::show_praise(program);
  } else {
    // The typed answer stays in its field; the bell and pause of a wrong
    // step come first, then the worked answer.
    shell.platform.bell();
    shell::pause(shell);
    if (!p.multiplying()) column_count(shell, p);
    show_worked_answer(shell, p);
  }
}

void final_answer(shell::UnitProgram& program, const SignRuleProblem& p, const AnswerCell& answer_at) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  if (read_signed_answer(shell, p, answer_at)) {
    shell::show_praise(program);
  } else {
    // A wrong size is explained with the array; a wrong sign only by
    // the sign rule.
    const long long typed = std::llabs(shell::numeric_value(shell.answer.typed_answer));
    if (typed != std::llabs(static_cast<long long>(p.expected_value()))) {
      draw_symbol_array(shell, p);
      column_count(shell, p);
      shell::pause(shell);
    }
    show_worked_answer(shell, p);
    sign_sentences(shell, p, false);
  }
}

}  // namespace

shell::LessonScreens multiply_divide_lesson(const SignRuleProblem& p) {
  const auto answer_at = std::make_shared<AnswerCell>();
  return {
      .problem = [&p, answer_at](shell::UnitProgram& program) { show_problem(program.shell, p, *answer_at); },
      .demonstration = [&p, answer_at](shell::UnitProgram& program) { demonstrate(program.shell, p, *answer_at); },
      .with_help = [&p, answer_at](shell::UnitProgram& program) { with_help(program, p, *answer_at); },
      .final_answer = [&p, answer_at](shell::UnitProgram& program) { final_answer(program, p, *answer_at); },
  };
}

}  // namespace real_numbers
