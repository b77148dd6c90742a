// How the Factoring Monomials unit draws formulas and takes answers. Its
// renderer draws digits after a letter as small raised exponents and keeps
// two modes from one drawing to the next: the shell's pen.superscript
// (digits are exponents; the shell clears it around every screen step) and
// spacing_flag (lesson 3 keeps a little room before a "-" or a division
// sign after a letter or a coefficient). Its glyph answer keys are the problem's three letters and
// digits, which are exponents or coefficients by the lesson and the mode.
#pragma once

#include <string>

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace factoring_monomials {

class AnswerRules : public shell::UnitRules {
 public:
  // The renderer's spacing after a letter or digit of lesson 3. Its
  // superscript mode is the shell's pen.superscript: on after a letter,
  // and lessons switch it off before a string that starts with a
  // coefficient.
  bool spacing_flag = false;

  // "*" dot (+10), ")" (+12), digits small and raised after a letter (+4)
  // or full size (+10, +12 for 0), "." (ends an exponent), "/" (+10), "-"
  // (+12), "=" (+21), "(" (+8), letters (+12), "+" (+17); parentheses and
  // the division sign's dots in answer_ink.
  void draw_formula_char(shell::ShellState& state, char ch) override;

  // The problem's three letters; a digit after the first key in lessons 1
  // and 2 or right after a letter (an exponent); any other digit in lessons
  // 3 and 4 (a coefficient). Everything else beeps.
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(shell::ShellState& state, char key) override;
  // The wrong answer is erased from 5 pixels left of its start, except in
  // lesson 4.
  int erase_left_margin(const shell::ShellState& state) const override;
  void end_glyph_entry(shell::ShellState& state) override;
  // The expected answer, with "(" in front (8 pixels further left) where
  // correction_prefix asks for it.
  void draw_glyph_correction(shell::ShellState& state) override;

  // The unit reads no text answers.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;
};

// "(" when a wrong answer's correction is drawn with a parenthesis in
// front: in lesson 3 when the expected answer is the text of the second
// coefficient (operand_texts 2). Otherwise "".
std::string correction_prefix(const shell::ShellState& state);

}  // namespace factoring_monomials
