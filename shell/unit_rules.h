// The strategy through which a unit program configures the shell's glyph
// renderer and answer readers. The shell runs the common steps (pen set-up,
// cursor, F10 redo, judging, tracing); everything in which the units differ
// (characters and their advances, accepted keys, erase margins, judging by
// value, the correction in place) is asked of these hooks, so a unit's
// differences live in the unit's own files and the shell never asks which
// unit it serves. A unit derives from UnitRules, overrides what it needs
// and may keep state of its own in the derived object (for example a
// persistent exponent mode of its renderer).
#pragma once

#include "platform/keys.h"
#include "shell/shell_state.h"

namespace shell {

class UnitRules {
 public:
  // `text`: the unit's text layout rules (see text_rules).
  explicit UnitRules(TextRules text = {}) : text_rules_(text) {}
  virtual ~UnitRules() = default;

  // ---- Text layout ---------------------------------------------------
  // Break rules of print_wrapped and the text cursor offset, as the unit
  // gave them; ShellState copies them into text.rules when it is
  // constructed.
  TextRules text_rules() const { return text_rules_; }

  // ---- Glyph renderer (draw_glyph_text) --------------------------------
  // Called once per formula after the shell has set after_digit := false,
  // centred the pen (glyph_centre_x - 6 * length) and set ink := 2.
  virtual void begin_formula(ShellState& /*state*/) {}
  // Draws one character `ch` of pen.glyph_text at (pen.pen_x, pen.pen_y)
  // and advances the pen. pen.previous_char holds the character before it
  // (0 for the first); the shell updates it after the call. A character
  // the unit does not draw is simply skipped.
  virtual void draw_formula_char(ShellState& state, char ch) = 0;

  // ---- Glyph answer entry (read_glyph_answer) --------------------------
  // Called each time a glyph answer starts, also after F10, once the shell
  // has reset typed_answer, sign_count and the pen; for counters of the
  // unit's own that belong to one answer. Default: nothing.
  virtual void begin_glyph_attempt(ShellState& /*state*/) {}
  // Whether the lower-cased `key` (one character, or an extended key) is
  // taken now; Enter and redo never reach this. A refused key sounds the
  // bell in the shell.
  virtual bool accepts_glyph_key(const ShellState& state, const platform::Key& key) const = 0;
  // Draws an accepted key at the pen in answer.answer_ink and advances the
  // pen (and the unit's counters, e.g. answer.sign_count). The shell has
  // erased the glyph cursor before and appends the key to typed_answer after.
  virtual void draw_glyph_key(ShellState& state, char key) = 0;
  // Right end of the field that F10 and the correction erase, computed
  // after every key. Default: 16 pixels right of the pen.
  virtual int answer_right_x(const ShellState& state) const;
  // Pixels left of answer_left_x that the erased field also covers.
  // Default 0.
  virtual int erase_left_margin(const ShellState& /*state*/) const { return 0; }
  // Pixels below pen_y down to which the erased field reaches. Default 16.
  virtual int erase_depth(const ShellState& /*state*/) const { return 16; }
  // Called when a glyph entry has ended (before judging), e.g. to reset a
  // persistent renderer mode. Default: nothing.
  virtual void end_glyph_entry(ShellState& /*state*/) {}
  // Whether a wrong glyph answer is corrected in place. Default: modes 1, 2.
  virtual bool corrects_glyph_answer(const ShellState& state) const;
  // Draws the correct answer over the erased field (after bell and pause).
  // Default: expected_answer with draw_glyph_text from answer_left_x.
  virtual void draw_glyph_correction(ShellState& state);

  // ---- Text answer entry (read_text_answer) ----------------------------
  // Called each time a text answer starts, also after F10, once the shell
  // has cleared typed_answer. Default: nothing.
  virtual void begin_text_attempt(ShellState& /*state*/) {}
  // The character to print and append for `key`, or 0 when the key is
  // refused now; Enter and redo never reach this.
  virtual char accept_text_key(const ShellState& state, const platform::Key& key) const = 0;
  // Called for each key taken into a text answer, once it is appended to
  // typed_answer, e.g. to count the unit's operator keys. Default: nothing.
  virtual void on_text_key_taken(ShellState& /*state*/, char /*ch*/) {}
  // Whether a refused text key sounds the bell. Default: yes.
  virtual bool beeps_on_refused_text_key(const ShellState& /*state*/) const { return true; }
  // Whether the entry ends at once after a key (before Enter or the
  // maximum length). Default: typed_answer equals expected_answer.
  virtual bool text_answer_complete(const ShellState& state) const;
  // Whether the finished text answer is right. Default: typed_answer
  // equals expected_answer or a non-empty alternative_answer.
  virtual bool text_answer_right(const ShellState& state) const;
  // Whether a wrong text answer is corrected in place. Default: modes 1, 2.
  virtual bool corrects_text_answer(const ShellState& state) const;
  // The correction in place of a wrong text answer (the bottom bar is
  // already cleared). Default: the bell, a 2-second pause, blanks over what
  // was typed and expected_answer at the start of the field.
  virtual void correct_text_answer(ShellState& state);

 private:
  TextRules text_rules_;
};

}  // namespace shell
