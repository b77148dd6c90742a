// How the Problem Solving unit configures the shell: it draws no formulas
// (everything is printed as text) and answers in bare text cells
// (step_answer.h), so the glyph hooks refuse everything and the text-key
// hooks give the step keys' rules. Line breaks fall at blanks and
// before a "-"; the text cursor bar sits just below the cell.
#pragma once

#include "platform/keys.h"
#include "shell/unit_rules.h"

namespace problem_solving {

class AnswerRules : public shell::UnitRules {
 public:
  AnswerRules()
      : UnitRules({.break_at_minus = true, .drop_continuation_blank = false, .text_cursor_y_offset = 2}) {}

  // No glyph renderer: nothing is drawn.
  void draw_formula_char(shell::ShellState& state, char ch) override;
  // No glyph entry: every key is refused.
  bool accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const override;
  void draw_glyph_key(shell::ShellState& state, char key) override;

  // The step reader's key rules (step_key), with answer.sign_count as the
  // count of operator keys taken in this attempt; refused keys are silent.
  void begin_text_attempt(shell::ShellState& state) override;
  char accept_text_key(const shell::ShellState& state, const platform::Key& key) const override;
  void on_text_key_taken(shell::ShellState& state, char ch) override;
  bool beeps_on_refused_text_key(const shell::ShellState& state) const override;
};

}  // namespace problem_solving
