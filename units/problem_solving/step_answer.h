// The unit's own answer entry: every answer, from a single digit to a whole
// equation, is typed into text cells from a saved cursor position, with a
// cursor bar just below the cell. It differs from the shell's text entry
// in what it takes (letters and signs only in the worked modes, "." only in
// the distance and coin lessons, at most seven operator keys, no blank),
// in ignoring other keys silently, in keeping keys typed ahead, and in
// judging by the text alone.
//
// Trace: "answer" (kind "step" in modes 1 and 2, where a wrong answer is
// corrected in place, otherwise "text"; "expected"; "max") when it starts
// and "judged" ("typed", "right") when it has judged, as the shell's
// readers do.
#pragma once

#include <string_view>

#include "platform/keys.h"
#include "shell/shell_state.h"

namespace problem_solving {

// The keys "(", ")", "=", "-" and "+"; at most this many in one answer.
inline constexpr int max_operator_keys = 7;
bool is_operator_key(char ch);

// The character `key` types into a step answer of `lesson` in `mode` once
// `operators_taken` operator keys are in it, or 0 when the key is not
// taken: operator keys and letters (upper case typed as lower case) only
// in modes 1 and 2, "." only in lessons 2 and 3, digits always.
char step_key(int lesson, int mode, int operators_taken, const platform::Key& key);

// Reads an answer at (text.saved_row, text.saved_column) against
// answer.expected_answer, at most answer.answer_max_length keys. It ends
// the moment the typed text equals the expected one, on Enter with a
// non-empty text, or at the limit; F10 or Enter on an empty text erase the
// typed cells and start the answer over. A right answer adds 1 to
// position.problem_score; in modes 1 and 2 a wrong one is replaced by the
// expected text after the bell and 2 seconds. Sets answer.typed_answer,
// answer.answer_right and answer.start_column; operator keys are counted
// in answer.sign_count.
void read_step_answer(shell::ShellState& state);

// read_step_answer of `expected` from (row, column), with the limit one
// more than its length unless `limit` is given; returns whether it was
// right. The text cursor is left right behind the answer on the screen.
bool read_step(shell::ShellState& state, std::string_view expected, int row, int column, int limit = 0);
// The same at the text cursor, right behind the text just printed.
bool read_step_here(shell::ShellState& state, std::string_view expected, int limit = 0);

}  // namespace problem_solving
