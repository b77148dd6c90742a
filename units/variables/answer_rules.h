// How the Variables unit draws formulas and takes answers: its renderer
// (signs always 12 pixels on, ")" never shifted, after_digit carried from
// one formula to the next) and its glyph answer keys (the problem's
// letters, digits, a shared limit of six signs, "/" in lesson 4 only, no
// "+" in lesson 3). The unit has no text-cell answers.
#pragma once

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace variables {

inline constexpr int max_signs_per_answer = 6;

class AnswerRules : public shell::UnitRules {
 public:
  // A formula starts with after_digit as the previous formula (or typed
  // answer) left it, so a formula drawn right after a number keeps the
  // sign gap of a digit.
  void begin_formula(shell::ShellState& state) override;
  // Digits (+10, +12 for 0, after_digit on), letters (+16, after_digit
  // off), "+" and "-" (+12), "=" (+16, remembered in equals_x), "/" (the
  // division sign, +12), "(" (+8), ")" (+12); signs move 5 right after a
  // digit and leave after_digit as it is.
  void draw_formula_char(shell::ShellState& state, char ch) override;

  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  // Signs and the division sign in answer_ink, 12 pixels on; in lessons 2
  // and 4 a sign (and in lesson 4 the division sign) after a gap of 5.
  void draw_glyph_key(shell::ShellState& state, char key) override;
  // The field erased by F10 and the correction starts 5 pixels left of the
  // answer, in lesson 4 at the answer itself.
  int erase_left_margin(const shell::ShellState& state) const override;
  // The field reaches 16 pixels right of the pen; in lesson 4 a piece
  // typed in front of the expression (left of x 130) stops short of what
  // the earlier steps wrote from 130 on, so a correction keeps it whole.
  int answer_right_x(const shell::ShellState& state) const override;
  // An answer typed inside parentheses (it has a redo prefix ending in
  // "(") is corrected with its parenthesis drawn again: "(" and the value
  // from 8 pixels left of the answer.
  void draw_glyph_correction(shell::ShellState& state) override;

  // No text-cell answers in this unit: every key is refused.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;

 private:
  bool carried_after_digit_ = false;
};

}  // namespace variables
