// Lesson 2, "Multiply/Divide Integers": the size of a product or quotient
// shown as an array of symbols (|a| rows of |b|), the sign given by the sign
// rule in two sentences, a division written in the long-division layout.
// The answer is a signed number typed without "+" and judged as text.
#include <cstdlib>

#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/problem_building.h"
#include "shell/text_layout.h"
#include "units/real_numbers/lesson_screen.h"
#include "units/real_numbers/unit_problem.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

using namespace screen;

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

const std::string& digit_text(const shell::ShellState& state, int digit) {
  return state.shared.digit_texts[static_cast<std::size_t>(digit)];
}

// The column labels 1..|b| over the array; when counting out a quotient a
// half pause follows each label.
void column_count(shell::ShellState& state, const SignRuleProblem& p) {
  for (int j = 1; j <= std::abs(p.b); ++j) {
    print_at(state, 6, 2 * j + 4, digit_text(state, j));
    if (!p.multiplying()) shell::half_delay(state.platform);
  }
}

void draw_symbol_array(shell::ShellState& state, const SignRuleProblem& p) {
  auto& fb = pixels(state);
  // One of the six picture characters (faces, heart, diamond, club, spade).
  const char symbol = static_cast<char>(shell::random_from_one(state.random, 6));
  for (int k = 0; k <= 3; ++k) platform::draw_box(fb, 28 + k, 50 + k, 181 - k, 132 - k, 1);
  platform::fill_box(fb, 32, 54, 177, 127, 0);
  platform::fill_box(fb, 7, 35, 27, 134, 0);
  platform::fill_box(fb, 7, 136, 186, 169, 0);
  platform::fill_box(fb, 7, 35, 186, 49, 0);
  const std::string cell(1, symbol);
  for (int r = 1; r <= std::abs(p.a); ++r)
    for (int j = 1; j <= std::abs(p.b); ++j) print_at(state, r + 7, 2 * j + 4, cell);
  for (int r = 1; r <= std::abs(p.a); ++r) print_at(state, r + 7, 3, digit_text(state, r));
  // Dividing, the column labels are left for the column count.
  if (p.multiplying())
    for (int j = 1; j <= std::abs(p.b); ++j) print_at(state, 6, 2 * j + 4, digit_text(state, j));
}

void print_sign_sentence(shell::ShellState& state, int row, const std::string& text) {
  print_wrapped_at(state, row, 26, 14, 1, text);
}

std::string first_sign_sentence(const SignRuleProblem& p) {
  return std::string(msg(message::signs_are)) + " " +
         std::string(msg(p.result_negative ? message::different : message::the_same));
}

std::string second_sign_sentence(const SignRuleProblem& p) {
  return std::string(msg(p.multiplying() ? message::product_is : message::quotient_is)) +
         std::string(msg(p.result_negative ? message::negative : message::positive));
}

void sign_sentences(shell::ShellState& state, const SignRuleProblem& p, bool with_pause) {
  print_sign_sentence(state, 11, first_sign_sentence(p));
  if (with_pause) shell::half_delay(state.platform);
  print_sign_sentence(state, 14, second_sign_sentence(p));
}

// "The answer is :" and the worked problem on row 20, under its own bar.
void show_worked_answer(shell::ShellState& state, const SignRuleProblem& p) {
  print_at(state, 18, 3, std::string(msg(message::the_answer_is)) + ":");
  print_at(state, 20, 5, p.problem_text + p.expected_text);
  if (!p.multiplying())
    platform::fill_box(pixels(state), p.division_bar_left_x() - 168, 150, p.division_bar_right_x() - 168, 151, 3);
}

void read_signed_answer(shell::ShellState& state, const SignRuleProblem& p, int answer_row, int answer_column) {
  state.answer.expected_answer = p.typed_expected();
  state.answer.answer_max_length = static_cast<int>(state.answer.expected_answer.size());
  place_text_answer(state, answer_row, answer_column);
  shell::read_text_answer(state);
}

}  // namespace

void run_multiply_divide(shell::UnitProgram& program, const UnitProblem& problem, int mode) {
  shell::ShellState& state = program.shell;
  const SignRuleProblem& p = problem.sign_rule;
  auto& fb = pixels(state);
  draw_two_column_frame(fb, mode);
  print_at(state, 6, 26, msg(p.multiplying() ? message::multiply : message::divide));
  print_at(state, 8, 26, p.problem_text);
  shell::save_cursor(state.platform, state.text);
  const int answer_row = state.text.saved_row;
  const int answer_column = state.text.saved_column;
  if (!p.multiplying()) platform::fill_box(fb, p.division_bar_left_x(), 54, p.division_bar_right_x(), 55, 3);

  if (mode == 1) {
    draw_symbol_array(state, p);
    shell::delay(state.platform, state.text);
    sign_sentences(state, p, true);
    shell::delay(state.platform, state.text);
    if (!p.multiplying()) column_count(state, p);
    print_at(state, answer_row, answer_column, p.expected_text);
  } else if (mode == 2) {
    state.position.problem_score = 0;
    draw_symbol_array(state, p);
    shell::delay(state.platform, state.text);
    sign_sentences(state, p, true);
    shell::delay(state.platform, state.text);
    read_signed_answer(state, p, answer_row, answer_column);
    if (state.answer.answer_right) {
      shell::show_praise(program);
    } else {
      // The typed answer stays in its field; the bell and pause of a wrong
      // step come first, then the worked answer.
      state.platform.bell();
      shell::delay(state.platform, state.text);
      if (!p.multiplying()) column_count(state, p);
      show_worked_answer(state, p);
    }
  } else {
    start_scored_answer(program);
    read_signed_answer(state, p, answer_row, answer_column);
    if (state.answer.answer_right) {
      shell::show_praise(program);
    } else {
      // A wrong size is explained with the array; a wrong sign only by
      // the sign rule.
      const long long typed = std::llabs(shell::numeric_value(state.answer.typed_answer));
      if (typed != std::llabs(static_cast<long long>(p.expected_value()))) {
        draw_symbol_array(state, p);
        column_count(state, p);
        shell::delay(state.platform, state.text);
      }
      show_worked_answer(state, p);
      sign_sentences(state, p, false);
    }
  }
}

}  // namespace real_numbers
