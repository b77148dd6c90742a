// The key tables of the window backend.
#include "platform/backends/sdl/keys.h"

#include <array>

namespace platform {

namespace {

struct KeyRow {
  SDL_Keycode sdl_key;
  Key key;
};

// Keys the course reads that SDL reports only as key-down events.
const std::array<KeyRow, 25> control_keys{{
    {SDLK_RETURN, key_enter}, {SDLK_KP_ENTER, key_enter}, {SDLK_BACKSPACE, Key(1, backspace_char)},
    {SDLK_ESCAPE, Key(1, escape_char)}, {SDLK_TAB, Key(1, '\t')},
    {SDLK_F1, extended_key(scan::f1)}, {SDLK_F2, extended_key(scan::f1 + 1)}, {SDLK_F3, extended_key(scan::f1 + 2)},
    {SDLK_F4, extended_key(scan::f1 + 3)}, {SDLK_F5, extended_key(scan::f1 + 4)},
    {SDLK_F6, extended_key(scan::f1 + 5)}, {SDLK_F7, extended_key(scan::f1 + 6)},
    {SDLK_F8, extended_key(scan::f1 + 7)}, {SDLK_F9, extended_key(scan::f1 + 8)}, {SDLK_F10, key_f10},
    {SDLK_HOME, extended_key(scan::home)}, {SDLK_UP, extended_key(scan::up)},
    {SDLK_PAGEUP, extended_key(scan::page_up)}, {SDLK_LEFT, key_left}, {SDLK_RIGHT, key_right},
    {SDLK_END, extended_key(scan::end)}, {SDLK_DOWN, extended_key(scan::down)},
    {SDLK_PAGEDOWN, extended_key(scan::page_down)}, {SDLK_INSERT, extended_key(scan::insert)},
    {SDLK_DELETE, extended_key(scan::del)},
}};

// The keypad with NumLock off. Looked up by scan code as well as key code:
// depending on the video driver a keypad key arrives as SDLK_KP_4 or
// already as SDLK_LEFT, but always on SDL_SCANCODE_KP_4.
struct KeypadRow {
  SDL_Scancode scan_code;
  SDL_Keycode sdl_key;
  Key key;
};
const std::array<KeypadRow, 10> keypad_keys{{
    {SDL_SCANCODE_KP_7, SDLK_KP_7, extended_key(scan::home)},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, extended_key(scan::up)},
    {SDL_SCANCODE_KP_9, SDLK_KP_9, extended_key(scan::page_up)},
    {SDL_SCANCODE_KP_4, SDLK_KP_4, key_left},
    {SDL_SCANCODE_KP_6, SDLK_KP_6, key_right},
    {SDL_SCANCODE_KP_1, SDLK_KP_1, extended_key(scan::end)},
    {SDL_SCANCODE_KP_2, SDLK_KP_2, extended_key(scan::down)},
    {SDL_SCANCODE_KP_3, SDLK_KP_3, extended_key(scan::page_down)},
    {SDL_SCANCODE_KP_0, SDLK_KP_0, extended_key(scan::insert)},
    {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, extended_key(scan::del)},
}};

KeyPress key_press(const Key& key) { return {KeyPress::Kind::key, key}; }

}  // namespace

KeyPress translate_key_down(const SDL_Keysym& keysym, bool repeat) {
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  if (keysym.sym == SDLK_F11 || (enter && alt)) return repeat ? KeyPress{} : KeyPress{KeyPress::Kind::toggle_fullscreen, {}};
  for (const KeypadRow& row : keypad_keys) {
    if (keysym.scancode != row.scan_code && keysym.sym != row.sdl_key) continue;
    // NumLock on: the digit or point comes as a text event.
    if ((keysym.mod & KMOD_NUM) != 0) return {};
    return key_press(row.key);
  }
  for (const KeyRow& row : control_keys)
    if (row.sdl_key == keysym.sym) return key_press(row.key);
  return {};
}

std::vector<Key> translate_text_input(const char* text) {
  std::vector<Key> keys;
  // The course knows only printable ASCII; other characters are dropped.
  for (const char* ch = text; *ch != '\0'; ++ch) {
    const auto byte = static_cast<unsigned char>(*ch);
    if (byte >= 32 && byte < 127) keys.emplace_back(1, *ch);
  }
  return keys;
}

}  // namespace platform
