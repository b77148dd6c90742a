// How the Polynomials unit draws formulas and takes answers: digits right
// after a letter are raised exponents, "." is an invisible filler that
// advances one digit's width only in the column layout (pen.vertical, on
// for the worked screens of the combining and multiplying lessons; a
// line's leading "-" then stands 12 pixels left of the line outside the
// multiplying lesson, so that all lines keep their terms in the same
// columns), the
// signs and their advances, the glyph answer keys, the erased field and the
// correction in place. The shell's renderer and readers run these rules.
#pragma once

#include <string>

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace polynomials {

// How far the renderer moves the pen for each character (pixels).
inline constexpr int filler_advance = 10;     // "." in the vertical layout
inline constexpr int letter_advance = 12;
inline constexpr int exponent_advance = 4;    // none in the multiplying lesson
inline constexpr int leading_minus_offset = 12;  // a line's leading "-" in the vertical layout
inline constexpr int typed_sign_gap = 5;      // before a typed sign from lesson 2 on
inline constexpr int max_signs = 4;           // "+" and "-" taken while fewer were typed
inline constexpr int max_signs_with_equals = 5;

class AnswerRules : public shell::UnitRules {
 public:
  void begin_formula(shell::ShellState& state) override;
  void draw_formula_char(shell::ShellState& state, char ch) override;

  // The problem's letters (any number of times), digits, "+" and "-" while
  // fewer than 4 signs were typed, "=" in the degree lesson while fewer
  // than 5 signs (counting "=") were typed.
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  // A digit right after a typed letter is its raised exponent; signs keep
  // a gap of 5 pixels from lesson 2 on. Signs, "=" counted.
  void draw_glyph_key(shell::ShellState& state, char key) override;
  // The field erased by F10 and before a correction: from the start (5
  // pixels further left in lesson 1) to 16 pixels past the pen, from 3
  // pixels above to 14 below the pen line.
  int erase_left_margin(const shell::ShellState& state) const override;
  int erase_depth(const shell::ShellState& state) const override;
  // In "Examples with help" a wrong answer is corrected in place, except in
  // the combining lesson, which draws the aligned answer itself afterwards.
  bool corrects_glyph_answer(const shell::ShellState& state) const override;
  // The expected text, or in the multiplying lesson its aligned form
  // (answer.correction_text, which that lesson sets before each answer).
  void draw_glyph_correction(shell::ShellState& state) override;

  // The unit reads no text answers.
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;

 private:
  bool exponent_next_ = false;  // the renderer's last character was a letter (or its exponent)
};

}  // namespace polynomials
