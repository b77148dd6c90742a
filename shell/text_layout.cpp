// Word-wrapped and centred printing, the saved text cursor and the pauses.
#include "shell/text_layout.h"

#include <cmath>

namespace shell {

namespace {
// A minus at index 0 must not count: the line would end before it, empty, and nothing would be
// removed from the text, so wrap_lines would loop for ever.
bool is_break_at(std::string_view remaining, std::size_t index, const TextRules& rules) {
  const char ch = remaining[index];
  return ch == ' ' || (rules.break_at_minus && ch == '-' && index > 0);
}
}  // namespace

WrappedLines wrap_lines(std::string_view text, int width, const TextRules& rules) {
  WrappedLines result;
  // A negative width would become a huge unsigned number and let any text pass as one line.
  if (width < 1) width = 1;
  const auto w = static_cast<std::size_t>(width);
  std::string_view remaining = text;
  for (;;) {
    // Strictly shorter: a text of exactly the width is still searched, so "one two" at width 7
    // splits into "one " and "two". An empty text yields one empty line.
    if (remaining.size() < w) {
      result.lines.emplace_back(remaining);
      return result;
    }
    std::size_t line_length = 0;
    std::size_t rest_from = 0;
    bool found = false;
    // Searching back from the width finds the last break point that fits, which makes each line as
    // long as it can be.
    for (std::size_t i = w; i >= 1; --i) {  // 1-based position i
      if (!is_break_at(remaining, i - 1, rules)) continue;
      found = true;
      if (remaining[i - 1] == ' ') {
        line_length = i;  // the blank stays at the end of the line
        rest_from = i;
      } else {
        line_length = i - 1;  // the line ends before the "-"
        rest_from = i - 1;
      }
      break;
    }
    if (!found) {
      // A last word that exactly fills the width, or one followed right
      // after the width by a blank, fits; only a longer word does not.
      if (remaining.size() == w) {
        result.lines.emplace_back(remaining);
        return result;
      }
      // The text is longer than w here, so this index is valid.
      if (remaining[w] != ' ') {
        result.fits = false;
        return result;
      }
      line_length = w;
      // The blank right after the full line is skipped, not printed: "abcde fg" at width 5 gives
      // "abcde" and "fg".
      rest_from = w + 1;
    }
    result.lines.emplace_back(remaining.substr(0, line_length));
    remaining.remove_prefix(rest_from);
    // Applies only after a break, so a blank that opens the whole text is kept.
    if (rules.drop_continuation_blank && !remaining.empty() && remaining.front() == ' ') remaining.remove_prefix(1);
  }
}

bool print_wrapped(platform::Platform& platform, TextLayout& text) {
  const int width = text.wrap_width;
  // This path overwrites centred_text and does not call save_cursor: the saved position stays as
  // it was, and the cursor ends at the start of the next row.
  if (text.text_column == 0 && static_cast<int>(text.wrap_text.size()) <= width) {
    text.centred_text = text.wrap_text;
    print_centred(platform, text);
    return true;
  }
  // A centred block too long for one line is wrapped from the left edge.
  const int column = text.text_column == 0 ? 1 : text.text_column;
  const int step = text.line_step == 1 ? 1 : 2;
  auto& display = platform.display();
  const WrappedLines wrapped = wrap_lines(text.wrap_text, width, text.rules);
  for (std::size_t i = 0; i < wrapped.lines.size(); ++i) {
    display.locate(text.text_row, column);
    display.print(wrapped.lines[i]);
    // The row also moves on after the last line when a word did not fit, which keeps the message
    // off that line. Otherwise text_row stays on the last line, and the cursor is saved while it
    // still stands behind the printed text.
    if (i + 1 < wrapped.lines.size() || !wrapped.fits) {
      text.text_row += step;
    } else {
      save_cursor(platform, text);
    }
  }
  if (!wrapped.fits) {
    platform.bell();
    display.locate(text.text_row, column);
    display.print(word_too_long_text);
    display.clear();
    return false;
  }
  return true;
}

void print_centred(platform::Platform& platform, TextLayout& text) {
  const int length = static_cast<int>(text.centred_text.size());
  // Length 7 gives 20 - 3 = 17 and length 8 gives 16. From length 40 on the result drops below 1
  // and is held at column 1.
  const int column = 20 - length / 2;
  auto& display = platform.display();
  display.print_at(text.text_row, column < 1 ? 1 : column, text.centred_text);
  display.locate(text.text_row + 1, 1);
}

// Takes the position from the display, so it must run before anything else moves the cursor.
void save_cursor(platform::Platform& platform, TextLayout& text) {
  text.saved_row = platform.display().cursor_row();
  text.saved_column = platform.display().cursor_column();
}

void restore_cursor(platform::Platform& platform, TextLayout& text) {
  platform.display().locate(text.saved_row, text.saved_column);
  text.text_cursor_x = 8.0 * text.saved_column - 8.8;
  text.text_cursor_y = 8.0 * text.saved_row + text.rules.text_cursor_y_offset;
}

void pause_seconds(platform::Platform& platform, double seconds) {
  platform.trace("pause", {{"seconds", seconds}});
  // Read aloud by itself, a demonstration's step is said as it appears.
  platform.read_aloud().pausing(platform.display());
  platform.wait_seconds(seconds);
  platform.read_aloud().pausing(platform.display());
}

void delay(platform::Platform& platform, TextLayout& text) {
  // The length is used before it is reset, so a caller's value holds for one delay; half_delay
  // does not touch it.
  pause_seconds(platform, text.delay_seconds);
  text.delay_seconds = 2;
}

void half_delay(platform::Platform& platform) { pause_seconds(platform, 0.5); }

}  // namespace shell
