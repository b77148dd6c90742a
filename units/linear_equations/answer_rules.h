// How the Linear Equations unit draws formulas and takes answers: its
// renderer characters and advances, its glyph answer keys, erase margins
// and text answer rules. The shell's renderer and readers run these rules.
#pragma once

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace linear_equations {

class AnswerRules : public shell::UnitRules {
 public:
  // No break at "-"; the text cursor bar sits on the bottom rows of the
  // character cell (text_cursor_y = 8 * row - 2).
  AnswerRules()
      : UnitRules({.break_at_minus = false, .drop_continuation_blank = false, .text_cursor_y_offset = -2}) {}

  // Digits (+10, +12 for 0, after_digit on), letters (+16), "+" and "-"
  // (+14 in lesson 1, +12 otherwise), "=" (+16, remembered in equals_x),
  // "/" (+12), "(" (+8), ")" (+12; 5 further left in lesson 1 right after
  // the problem's first letter); signs move 5 right after a digit.
  void draw_formula_char(shell::ShellState& state, char ch) override;

  // The problem's first letter in mode 2; "-" when nothing is typed yet or
  // in mode 2, at most 5 signs; digits always; "+" and "=" in mode 2 of
  // lessons 2 and 4 ("+" counted as a sign, "=" not).
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(shell::ShellState& state, char key) override;
  // 16 pixels right of the pen, except in mode 1 or 2 of lesson 1 (the pen
  // itself); 5 pixels of left margin except in lesson 4.
  int answer_right_x(const shell::ShellState& state) const override;
  int erase_left_margin(const shell::ShellState& state) const override;

  // Digits always; "-" only first and only in a field of 2; refused keys
  // beep. The answer is taken the moment its value is the expected one and
  // is right when the values or the texts are equal.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;
  bool text_answer_complete(const shell::ShellState& state) const override;
  bool text_answer_right(const shell::ShellState& state) const override;
};

}  // namespace linear_equations
