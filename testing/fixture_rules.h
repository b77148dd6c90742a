// The rules of the shell tests' own fixture unit: a plain configuration of
// the renderer and the readers, so the shell's mechanics (pen, cursor, F10,
// judging, corrections) are tested without any real unit's rules. Digits
// advance 10, the problem's letters 16, "+", "-" and "=" 12; glyph answers
// take digits, "-" and the problem's first letter; text answers take digits
// and a leading "-". The text cursor bar sits inside the bottom of its cell.
#pragma once

#include "shell/unit_rules.h"

namespace shell::testing {

class FixtureRules : public UnitRules {
 public:
  FixtureRules()
      : UnitRules({.break_at_minus = true, .drop_continuation_blank = false, .text_cursor_y_offset = -2}) {}
  void draw_formula_char(ShellState& state, char ch) override;
  bool accepts_glyph_key(const ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(ShellState& state, char key) override { draw_formula_char(state, key); }
  char accept_text_key(const ShellState& state, const platform::Key& key) const override;
};

}  // namespace shell::testing
