// Key primitives and the line editor.
#include "shell/keys_input.h"

#include "platform/raster/draw.h"

namespace shell {

void drain_keyboard(platform::Platform& platform) {
  while (!platform.poll_key().empty()) {
  }
}

platform::Key wait_key(platform::Platform& platform) {
  for (;;) {
    platform::Key key = platform.wait_key();
    if (!key.empty()) return key;
  }
}

// nav_request is a reference because a trap handler running inside the wait can change it. The
// empty key that ends such a wait leads back to the test at the top of the loop; with a copy the
// redo would go unseen.
platform::Key wait_key_or_redo(platform::Platform& platform, const NavRequest& nav_request) {
  for (;;) {
    if (nav_request == NavRequest::redo) return {};
    platform::Key key = platform.wait_key();
    if (!key.empty()) return key;
  }
}

void wait_space_bar(platform::Platform& platform, bool beep_on_other_keys) {
  for (;;) {
    const platform::Key key = wait_key(platform);
    if (key == " ") return;
    if (beep_on_other_keys) platform.bell();
  }
}

namespace {
int read_key_in_range(platform::Platform& platform, char low, char high, bool beep) {
  for (;;) {
    const platform::Key key = wait_key(platform);
    // The size test keeps out longer keys such as the extended ones. Subtracting '0' turns the
    // character into its value, so '3' gives 3; low and high therefore have to be digits.
    if (key.size() == 1 && key[0] >= low && key[0] <= high) return key[0] - '0';
    if (beep) platform.bell();
  }
}

// The line editor's cursor: an underline on the bottom pixel row of the
// cell at the text cursor.
void draw_underline(platform::Display& display, int colour) {
  // Cells are 8 by 8 pixels and the cursor counts from 1: row 6, column 4 gives x 24 to 31 and y
  // 47.
  const int x = 8 * (display.cursor_column() - 1);
  const int y = 8 * display.cursor_row() - 1;
  platform::fill_box(display.pixels(), x, y, x + 7, y, colour);
}

void step_back(platform::Display& display) {
  int row = display.cursor_row();
  int column = display.cursor_column() - 1;
  // From column 1 the step wraps to the last column of the row above; on row 1 there is no row
  // above, so the row stays 1.
  if (column < 1) {
    column = platform::text_columns;
    row = row > 1 ? row - 1 : 1;
  }
  display.locate(row, column);
}
}  // namespace

int ask_choice_key(platform::Platform& platform, char low, char high) {
  return read_key_in_range(platform, low, high, false);
}

int ask_digit_key(platform::Platform& platform, char high) { return read_key_in_range(platform, '1', high, true); }

bool is_default_line_char(char ch) {
  return ch == ' ' || ch == '\'' || ch == '-' || ch == '.' || ch == '/' || ch == ':' || (ch >= '0' && ch <= '9') ||
         (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

std::string read_text_line(platform::Platform& platform, int max_length, std::string_view allowed, bool echo) {
  platform.events().answer_awaited("line", "", max_length);
  auto& display = platform.display();
  std::string text;
  for (;;) {
    if (echo) draw_underline(display, 3);
    const platform::Key key = wait_key(platform);
    if (key == platform::key_enter) {
      // Blanks alone are no name: Enter waits for a letter, as on an empty text.
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      if (echo) draw_underline(display, 0);
      platform.events().answer_judged(true, "", text);
      return text;
    }
    const bool extended = platform::is_extended(key);
    // Delete and Left are extended keys, so they must be caught here, before the scan code is
    // taken as a character below.
    const bool erases = key == std::string(1, platform::backspace_char) ||
                        key == platform::extended_key(platform::scan::del) || key == platform::key_left;
    if (erases) {
      if (text.empty()) continue;
      text.pop_back();
      if (echo) {
        // The underline goes first, while the cursor is still on its cell. Printing the blank
        // wipes the character but moves the cursor on again, hence the second step back.
        draw_underline(display, 0);
        step_back(display);
        display.print(" ");
        step_back(display);
      }
      continue;
    }
    // Any other extended key goes on as the character of its scan code.
    const char ch = extended ? key[1] : key[0];
    // Tested after Enter and the erasing keys, so a full text can still be finished or shortened.
    if (static_cast<int>(text.size()) >= max_length) continue;
    const bool accepted = allowed.empty() ? is_default_line_char(ch) : allowed.find(ch) != std::string_view::npos;
    if (!accepted) continue;
    text += ch;
    if (echo) display.print(std::string(1, ch));
  }
}

}  // namespace shell
