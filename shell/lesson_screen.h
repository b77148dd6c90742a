// The vocabulary lesson screens are written in: text at a cell, wrapped from
// a cell, centred on a row; formulas at a point, centred or right-aligned;
// one call for each kind of answer step; the pauses. Each call sets the
// state fields the underlying shell routine reads (text_row, wrap_width,
// expected_answer, pen_y, ...) and runs it, so a lesson reads as the list of
// its screen steps. The text calls that need no lesson state also take a
// bare platform and text layout, for the volume menus.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/shell_state.h"

namespace shell {

// ---- Text on the 25 x 40 grid ------------------------------------------
// Prints `text` from (row, column) (both from 1); the text cursor ends
// right behind it.
void print_at(platform::Platform& platform, int row, int column, std::string_view text);
void print_at(ShellState& shell, int row, int column, std::string_view text);
// `length` blanks from (row, column).
void blank_at(ShellState& shell, int row, int column, int length);
// print_wrapped of `text` from (row, column) within `width` columns, with
// `line_step` (1 single spacing, 2 an empty row between lines). Leaves
// text_row on the last line printed and the cursor saved behind a text that
// fits on it; returns print_wrapped's result (false: a word too long).
bool print_wrapped_at(platform::Platform& platform, TextLayout& text_layout, int row, int column, int width,
                      std::string_view text, int line_step = 1);
bool print_wrapped_at(ShellState& shell, int row, int column, int width, std::string_view text,
                      int line_step = 1);
// print_wrapped of `text` from `row` in the column, width and line step
// the lesson has set (text_column, wrap_width, line_step).
bool print_wrapped_from(ShellState& shell, int row, std::string_view text);
// print_centred of `text` on `row`.
void print_centred_at(platform::Platform& platform, TextLayout& text_layout, int row, std::string_view text);
void print_centred_at(ShellState& shell, int row, std::string_view text);

// ---- Formulas (draw_glyph_text) ------------------------------------------
// Draws `text` with the pen at (x, y); afterwards pen_x is right of it.
void draw_formula(ShellState& shell, std::string_view text, int x, int y);
// Draws `text` centred on centre_x (pen from centre_x - 6 * length).
void draw_formula_centred(ShellState& shell, std::string_view text, int centre_x, int y);
// Draws `text` so that it ends at right_x (glyph_text_width).
void draw_formula_right_aligned(ShellState& shell, std::string_view text, int right_x, int y);
// The pen x where `text` starts when centred on centre_x.
int centred_start_x(std::string_view text, int centre_x);

// ---- Answer steps ----------------------------------------------------------
// Glyph entry of `expected` from (left_x, pen_y), at most `max_length`
// keys (the expected length, or one more), with the answer_ink and the
// one-shot parameters the lesson has set; returns whether it was right.
bool read_glyph_step(ShellState& shell, std::string_view expected, int left_x, int pen_y, int max_length);
// Text entry of `expected` in a field of `max_length` cells starting at
// (row, column); returns whether it was right.
bool read_text_step(ShellState& shell, std::string_view expected, int row, int column, int max_length);

// ---- Pauses ----------------------------------------------------------------
// The standard pause: delay_seconds (2 unless the lesson set another), then
// delay_seconds is 2 again.
void pause(ShellState& shell);
// The short pause of 0.5 seconds.
void short_pause(ShellState& shell);
// The space-bar pause with its button in the bottom bar.
void pause_for_space(ShellState& shell, bool beep_on_other_keys = false);

}  // namespace shell
