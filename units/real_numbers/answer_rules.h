// How the Real Numbers unit draws formulas and takes answers, as the
// configuration the shell's renderer and readers run: the glyph spacing of
// lesson 3 with its raised multiplication dot, the glyph answer keys of
// lesson 3, and the text answer rules of lessons 1, 2 and 4. The spacing
// and key rules are pure functions, kept apart from the screen so that the
// rules class and the tests share one definition.
#pragma once

#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace real_numbers {

class AnswerRules : public shell::UnitRules {
 public:
  // Breaks at "-" too, and drops one blank at the start of a wrapped line.
  AnswerRules()
      : UnitRules({.break_at_minus = true, .drop_continuation_blank = true, .text_cursor_y_offset = 2}) {}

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

// ---- Glyph spacing (lesson 3) ------------------------------------------
// In lesson 3 the digit 0 is two pixels wider than the other digits.

// One character of a formula: where its glyph goes (`drawn` false for a
// blank or a character the renderer skips) and where the pen goes next.
struct GlyphStep {
  bool drawn = false;
  int glyph_x = 0;
  int next_x = 0;
  bool after_digit = false;
};
GlyphStep place_formula_char(char ch, int pen_x, bool after_digit, bool wide_zero);

// The same spacing for a key typed in a glyph answer, which differs for the
// signs: "-" and "+" move 5 right after a digit, and "+" advances 13.
GlyphStep place_answer_key(char ch, int pen_x, bool after_digit, bool wide_zero);

struct GlyphPlacement {
  char ch;
  int x;
};
struct GlyphLayout {
  std::vector<GlyphPlacement> glyphs;  // the characters drawn, in order
  int end_x = 0;                       // the pen just right of the formula
};
// The whole formula `text` placed from `pen_x`.
GlyphLayout layout_formula(std::string_view text, int pen_x, bool wide_zero);

// ---- Text entry (lessons 1, 2 and 4) -------------------------------------
// Digits always; "+" and "-" only as the first character and never in
// lesson 4. Every other key is refused (silently, by the caller).
bool text_key_taken(int lesson, std::string_view typed, char key);
// After a taken key: the field is full, the answer equals the expected
// text, or (lesson 1 only) it is a number (a digit typed) of the same
// numeric value.
bool text_entry_complete(int lesson, std::string_view typed, std::string_view expected, int max_length);
// Equal texts, or (lesson 1 only) a number of equal numeric value; a lone
// sign is no number.
bool text_answer_correct(int lesson, std::string_view typed, std::string_view expected);

// ---- Glyph entry (lesson 3) ----------------------------------------------
// `key` is already lower-cased. Digits always; "-" at most twice; "+" any
// number of times and "*" once, both in modes 1 and 2 only; the problem's
// letter once. (A glyph answer is judged by the shell against the expected
// text and the step's alternative, which lesson 3 hands only to the steps
// of mode 2 that take a*b.)
bool glyph_key_taken(int mode, char letter, std::string_view typed, char key);

}  // namespace real_numbers
