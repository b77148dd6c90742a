/*
 * Counts the operator keys taken in one text answer and gives that count to step_key, which judges
 * each new key; the glyph hooks draw and accept nothing. A new attempt must pass through
 * begin_text_attempt first, or operators from the last one would still count.
 */
#include "units/problem_solving/answer_rules.h"

#include "units/problem_solving/step_answer.h"

namespace problem_solving {

void AnswerRules::draw_formula_char(shell::ShellState& /*state*/, char /*ch*/) {}

bool AnswerRules::accepts_glyph_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const {
  return false;
}

void AnswerRules::draw_glyph_key(shell::ShellState& /*state*/, char /*key*/) {}

void AnswerRules::begin_text_attempt(shell::ShellState& state) { state.answer.sign_count = 0; }

void AnswerRules::on_text_key_taken(shell::ShellState& state, char ch) {
  if (is_operator_key(ch)) ++state.answer.sign_count;
}

char AnswerRules::accept_text_key(const shell::ShellState& state, const platform::Key& key) const {
  return step_key(state.position.current_lesson, state.position.current_mode, state.answer.sign_count, key);
}

bool AnswerRules::beeps_on_refused_text_key(const shell::ShellState& /*state*/) const { return false; }

}  // namespace problem_solving
