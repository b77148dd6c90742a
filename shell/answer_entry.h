// The two answer readers of the lesson shell. A lesson routine sets the
// parameters in state.answer (expected_answer, answer_max_length, and for
// glyph entry answer_left_x, state.pen.pen_y, answer_ink; for text entry
// the saved cursor in state.text) and calls a reader; the reader shows the
// answer prompt, reads keys through the unit's rules, judges once, adds 1
// to position.problem_score for a right answer and, where the unit's
// rules say so (modes 1 and 2 by default), replaces a wrong answer by the
// correct one after the bell and a 2-second pause. Neither reader has a
// backspace: F10 erases the answer and starts it over.
//
// Trace: "answer" when a reader starts, with "kind", "expected" and "max";
// kind is "step" for an answer that the reader corrects in place when
// wrong (the worked steps of modes 1 and 2), otherwise "glyph" or "text".
// Fires the answer judged event when it has judged (traced as "judged",
// with "typed" and "right").
#pragma once

#include <string_view>

#include "shell/shell_state.h"

namespace shell {

// Before an answer is read: drain the keyboard, clear the bottom bar,
// enable F10 and put "Use (F10) to erase" at (62, 180) inverted.
void show_answer_prompt(ShellState& state);

// The glyph cursor: a bar (pen_x, pen_y + 10)-(pen_x + 8, pen_y + 11).
void draw_glyph_cursor(ShellState& state, int colour);

// Glyph entry. Ends the moment typed_answer equals expected_answer, on
// Enter with a non-empty answer, or at answer_max_length characters; right
// when it equals expected_answer or a non-empty alternative_answer. F10
// erases the field (answer_left_x - margin, pen_y - 3)-(answer_right_x,
// pen_y + depth; 16 unless the unit's rules say otherwise), redraws a
// redo_prefix and starts again. Keys are lower-cased
// and offered to the unit's rules; a refused key sounds the bell. Sets
// answer.answer_right, leaves typed_answer; clears the one-shot parameters.
void read_glyph_answer(ShellState& state);

// A glyph correction in place (UnitRules::draw_glyph_correction): `text`
// drawn uncentred from x on the answer's row (state.pen.pen_y).
void draw_correction_text(ShellState& state, std::string_view text, int x);
// expected_answer from answer_left_x, after `prefix` drawn left of the
// field, 8 pixels a character (a "(" the erased field began inside).
void draw_prefixed_correction(ShellState& state, std::string_view prefix);

// How a text entry meets the student beyond the keys the unit's rules take.
enum class TextEntryStyle {
  // The field of answer_max_length blanks is cleared first; pending keys
  // are drained; the text cursor of the unit's text rules; Enter on an
  // empty answer is ignored; F10 blanks the field; the bottom bar is
  // cleared at the end.
  field,
  // Typed into bare cells: keys typed ahead are kept for the answer; the
  // cursor is a bar just below the cell; Enter on an empty answer or F10
  // erases what was typed (and the prompt is shown again); the bottom bar
  // stays and the text cursor ends right behind the answer.
  cells,
};

// Text entry at the saved cursor (state.text.saved_row / saved_column):
// reads keys through the unit's rules, ends on Enter with a non-empty
// answer, at the maximum length, or as soon as the rules call the answer
// complete; F10 starts it again. Sets answer.answer_right and
// answer.start_column, leaves typed_answer; clears the one-shot parameters.
void read_text_answer(ShellState& state, TextEntryStyle style = TextEntryStyle::field);

// For reading aloud, by the readers here and a unit's own: an answer is
// being read (a step of a worked problem, or the answer), and it has been
// judged (a wrong one is followed by its correction).
void announce_answer_start(ShellState& state, bool step);
void announce_judged(ShellState& state);

// The number that the leading sign and digits of a text denote; "" and a
// lone "-" are 0 ("12x" is 12).
long numeric_value(std::string_view text);

}  // namespace shell
