// The unit's answers: every answer, from a single digit to a whole
// equation, is typed into bare text cells from a cursor position (the
// shell's text entry in cells, shell::TextEntryStyle::cells). What it takes
// is the unit's own: letters and signs only in the worked modes, "." only in
// the distance and coin lessons, at most seven operator keys, no blank;
// other keys are ignored silently, and it judges by the text alone.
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

// Reads `expected` from (row, column), at most one key more than its
// length unless `limit` is given; returns whether it was right. It ends the
// moment the typed text equals the expected one, on Enter with a non-empty
// text, or at the limit; F10 or Enter on an empty text erase the typed
// cells and start the answer over. In modes 1 and 2 a wrong answer is
// replaced by the expected text after the bell and 2 seconds; the text
// cursor is left right behind the answer on the screen.
bool read_step(shell::ShellState& state, std::string_view expected, int row, int column, int limit = 0);
// The same at the text cursor, right behind the text just printed.
bool read_step_here(shell::ShellState& state, std::string_view expected, int limit = 0);

}  // namespace problem_solving
