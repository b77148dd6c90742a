// How the Inequalities unit draws formulas and takes answers: its renderer
// characters and advances ("<", ">", "+", "-", "/", "[" as the absolute-value
// bar, digits and letters), its glyph answer keys and its text answer keys
// for the word problems. The shell's renderer and readers run these rules.
#pragma once

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace inequalities {

class AnswerRules : public shell::UnitRules {
 public:
  // Lines break at blanks only; the text cursor bar sits just below the cell.
  AnswerRules()
      : UnitRules({.break_at_minus = false, .drop_continuation_blank = false, .text_cursor_y_offset = 2}) {}

  // Signs move 5 right after a digit and 3 more, then 13; digits 10 (8 in
  // lesson 3); "+" and "-" 3 after a digit, then 10; "/" 5 after a digit,
  // then 7; the bar 5 after a digit, then 5; letters 13. Signs, bar and
  // slash are drawn in answer_ink, "+" and "-" in the renderer's ink.
  void draw_formula_char(shell::ShellState& state, char ch) override;

  // A fresh answer starts with no digit before the pen.
  void begin_glyph_attempt(shell::ShellState& state) override;
  // When the expected answer starts with a sign, only a sign first; a sign
  // only as the first key; "-" at most three times; digits and "/" always;
  // the problem's letter in modes 1 and 2 of lessons 2 to 4.
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(shell::ShellState& state, char key) override;

  // Digits, "-", letters (lower-cased), "+", ".", ">" and "<"; every other
  // key is ignored without a sound.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;
  bool beeps_on_refused_text_key(const shell::ShellState& state) const override;
};

}  // namespace inequalities
