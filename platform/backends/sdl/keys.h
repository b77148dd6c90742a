// SDL keyboard events to the course's keys, apart from the window so that
// every key (keypad with and without NumLock, F10, the full-screen
// shortcuts) can be checked without opening one.
#pragma once

#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <vector>

#include "platform/keys.h"

namespace platform {

// What one key press asks of the window backend.
struct KeyPress {
  enum class Kind { nothing, key, toggle_fullscreen };
  Kind kind = Kind::nothing;
  Key key;  // for Kind::key
  bool operator==(const KeyPress&) const = default;
};

// A key-down event. Printable characters are left to the text events (they
// carry the layout and Shift), so a letter, a digit or a keypad digit with
// NumLock on gives nothing here; with NumLock off the keypad keys are the
// cursor keys, Home, End, Page Up and Down, Insert, Delete and Enter they
// are labelled with. F11 and Alt+Enter toggle full screen (not repeated
// while held).
KeyPress translate_key_down(const SDL_Keysym& keysym, bool repeat);

// A text event: its printable ASCII characters, one key each.
std::vector<Key> translate_text_input(const char* text);

}  // namespace platform
