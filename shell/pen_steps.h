// The small drawing steps from which the units' glyph rules
// (UnitRules::draw_formula_char, draw_glyph_key) are built: each draws one
// character at the pen and moves the pen on by the advance the unit gives,
// so a unit keeps only its own advances, gaps and exceptions. Only
// pen_digit sets after_digit (and a letter asked to end a number clears
// it); a unit resets it where its rule says.
#pragma once

#include "platform/raster/image.h"
#include "shell/shell_state.h"

namespace shell {

// Whether `ch` is one of the problem's letters (problem_variables 1..3).
bool is_problem_letter(const ProblemParts& problem, char ch);
// Whether `ch` is the problem's first letter (problem_variables 1).
bool is_first_problem_letter(const ProblemParts& problem, char ch);

// `gap` when the glyph before was a digit (after_digit), otherwise 0.
int gap_after_digit(const GlyphPen& pen, int gap);

// Whether `ch` is one of the digits 0..9.
bool is_digit(char ch);
// How far the pen moves after a full-size digit: the pictures are 10
// pixels apart and the 0 is 2 wider.
int digit_advance(char digit);

// Digit picture at the pen, pen_x += advance, after_digit := true.
void pen_digit(ShellState& state, char digit, int advance,
               platform::PutMode mode = platform::PutMode::exclusive_or);
// The same with the standard advance (digit_advance).
void pen_digit(ShellState& state, char digit);
// Small raised digit (an exponent) at the pen, pen_x += advance.
void pen_small_digit(ShellState& state, char digit, int advance);
// The problem letter's picture at the pen (nothing for a letter that is
// none of the problem's), pen_x += advance either way; with
// `ends_number`, after_digit := false (a sign after it keeps no gap).
void pen_problem_letter(ShellState& state, char letter, int advance, bool ends_number = false);
// pen_x += gap, then "+", "-", "/" (the division sign, dots in colour 2)
// or "=" in `ink`, then pen_x += advance. A "=" drawn here is not
// remembered in equals_x; anything else draws nothing but moves the pen.
void pen_sign(ShellState& state, char sign, int gap, int advance, int ink);
// pen_x += gap, "=" in `ink`, equals_x := pen_x, pen_x += advance.
void pen_equals(ShellState& state, int gap, int advance, int ink);
// An arc parenthesis at the pen in `colour`, pen_x += advance.
void pen_open_paren(ShellState& state, int advance, int colour = 1);
void pen_close_paren(ShellState& state, int advance, int colour = 1);

// The advances of the plain formula pen: a whole renderer for a unit whose
// formulas are digits, the problem's letters, signs and parentheses with
// nothing raised.
struct PlainPen {
  int letter_advance = 16;
  int plus_minus_advance = 12;  // "+" and "-"
  int slash_advance = 12;       // "/", the division sign
  int equals_advance = 16;
  int sign_gap = 5;  // the room a sign keeps from a digit before it
};
// One character of a formula with the plain pen: a digit (pen_digit), a
// letter (pen_problem_letter, ending a number), "+", "-", "/" and "=" in
// pen.ink `sign_gap` right of a digit before them (a "=" remembered in
// equals_x), "(" (+8) and ")" (+12), which end a number; anything else
// draws nothing and leaves the pen. Signs keep after_digit as it is.
void pen_plain_formula_char(ShellState& state, char ch, const PlainPen& pen);

}  // namespace shell
