// The shell's key primitives. Keys come only through the platform: waits
// block in Platform::wait_key (never a polling loop), draining uses
// poll_key until no key is waiting. A trapped key (F10, the arrows while
// enabled) runs its handler inside these calls instead of arriving as a key.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace shell {

// Reads and discards keys until none is waiting.
void drain_keyboard(platform::Platform& platform);
// Waits until a key is typed and returns it (never ""; a wait that a trap
// handler ended is simply resumed).
platform::Key wait_key(platform::Platform& platform);
// As wait_key, but returns "" as soon as `nav_request` is redo (also when
// it already is on entry).
platform::Key wait_key_or_redo(platform::Platform& platform, const NavRequest& nav_request);
// Waits until the space bar is typed; other keys are discarded, or sound
// the bell when `beep_on_other_keys`.
void wait_space_bar(platform::Platform& platform, bool beep_on_other_keys = false);
// Waits for a one-character key between `low` and `high` (character
// order, inclusive) and returns its value as a digit ("3" gives 3). Other
// keys are ignored silently. The caller echoes the choice.
int ask_choice_key(platform::Platform& platform, char low, char high);
// As ask_choice_key('1', high), but a key outside the range sounds the bell.
int ask_digit_key(platform::Platform& platform, char high);

// Characters read_text_line accepts when `allowed` is empty: the blank,
// the apostrophe, "-", ".", "/", the digits, ":" and the letters.
bool is_default_line_char(char ch);

// The line editor of the name entry: underline cursor at the text cursor;
// Backspace, Delete and Left step back over the last character (nothing on
// an empty text); other extended keys arrive as the character of their
// scan code (Up "H", Right "M", Down "P", F10 "D"); at `max_length`
// characters keys are ignored; accepted characters are those of `allowed`,
// or the default set when it is empty; echoed when `echo`. Returns the text
// on Enter once it holds a character other than the blank (Enter on an
// empty or all-blank text does nothing). Traces "answer" (kind "line", expected
// "", max) at the start and fires the answer judged event (right, nothing
// expected, the text) at the end.
std::string read_text_line(platform::Platform& platform, int max_length, std::string_view allowed, bool echo);

}  // namespace shell
