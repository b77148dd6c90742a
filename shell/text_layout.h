// Placing words on the text grid: word-wrapped printing into a column,
// centred printing, the saved text cursor an answer is typed behind, and
// the shell's two timed pauses. Works on a TextLayout alone, so the volume
// menus use it with their own state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/shell_state.h"

namespace shell {

inline constexpr std::string_view word_too_long_text = "WORD TOO LONG";

// The lines print_wrapped would print for `text` in `width` columns, each
// with its trailing blank; `fits` is false when a word has no break point
// within the width (the lines then hold what comes before it).
struct WrappedLines {
  std::vector<std::string> lines;
  bool fits = true;
};
WrappedLines wrap_lines(std::string_view text, int width, const TextRules& rules);

// Prints text.wrap_text from (text_row, text_column) within wrap_width
// columns. A text that fits on the last line is printed and the cursor is
// saved right behind it (save_cursor), so an answer can follow. Every
// further line moves text_row on by 1, or by 2 when line_step is not 1.
// With text_column 0 a text that fits is centred (print_centred); a longer
// one is wrapped from column 1. A word with no break point within the
// width sounds the bell, prints "WORD TOO LONG" on a new line, clears the
// screen and prints nothing more; returns false then.
bool print_wrapped(platform::Platform& platform, TextLayout& text);
// Prints text.centred_text on text_row at column 20 - length / 2 and
// moves the text cursor to the start of the next row.
void print_centred(platform::Platform& platform, TextLayout& text);
// Remembers the text cursor in saved_row / saved_column.
void save_cursor(platform::Platform& platform, TextLayout& text);
// Moves the text cursor to the saved position and derives the cursor bar
// position: text_cursor_x = 8 * saved_column - 8.8, text_cursor_y =
// 8 * saved_row + rules.text_cursor_y_offset.
void restore_cursor(platform::Platform& platform, TextLayout& text);

// Waits delay_seconds (keys stay queued), then sets it back to 2. Traces
// "pause" with "seconds".
void delay(platform::Platform& platform, TextLayout& text);
// Waits 0.5 seconds. Traces "pause" with "seconds".
void half_delay(platform::Platform& platform);
// Waits `seconds` and traces it; the common step of the two above.
void pause_seconds(platform::Platform& platform, double seconds);

}  // namespace shell
