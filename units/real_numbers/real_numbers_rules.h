// How the Real Numbers unit draws formulas and takes answers, as the
// configuration the shell's renderer and readers run: the glyph spacing of
// lesson 3 with its raised multiplication dot, the glyph answer keys of
// lesson 3, and the text answer rules of lessons 1, 2 and 4.
#pragma once

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace real_numbers {

class RealNumbersRules : public shell::UnitRules {
 public:
  // Breaks at "-" too, and drops one blank at the start of a wrapped line.
  shell::TextRules text_rules() const override;

  // Digits by copy (+10, +12 for 0 in lesson 3), the letter (+13), "+" and
  // "-" (+10, 3 further right after a digit), "=" (+16, 5 further right
  // after a digit), "*" as a raised dot (+12), arc parentheses (+12).
  void draw_formula_char(shell::ShellState& state, char ch) override;

  // Digits always; "-" at most twice; "+" (any number) and "*" (once) in
  // modes 1 and 2 only; the problem's letter once. Others beep.
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(shell::ShellState& state, char key) override;
  // Corrected in place only in mode 2.
  bool corrects_glyph_answer(const shell::ShellState& state) const override;

  // Digits always; "+" and "-" only first, never in lesson 4; other keys
  // are ignored without a sound. Lesson 1 judges by numeric value as well
  // and ends the entry the moment the value is right; lessons 2 and 4
  // compare texts only.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;
  bool beeps_on_refused_text_key(const shell::ShellState& state) const override;
  bool text_answer_complete(const shell::ShellState& state) const override;
  bool text_answer_right(const shell::ShellState& state) const override;
  // Mode 2 writes the expected text into the field, except in lesson 2,
  // which leaves the typed answer standing.
  bool corrects_text_answer(const shell::ShellState& state) const override;
};

}  // namespace real_numbers
