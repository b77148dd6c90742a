// The window backend's keys: the keypad with NumLock off and on, F10 in
// every state, the full-screen shortcuts, and text events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sdl/keys.h"

namespace platform {
namespace {

SDL_Keysym keysym(SDL_Scancode scan_code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  return SDL_Keysym{scan_code, sym, mod, 0};
}

}  // namespace

// Failures name the key the translation gave.
void PrintTo(const KeyPress& press, std::ostream* os) {
  switch (press.kind) {
    case KeyPress::Kind::nothing: *os << "nothing"; break;
    case KeyPress::Kind::toggle_fullscreen: *os << "toggle full screen"; break;
    case KeyPress::Kind::key: *os << key_name(press.key); break;
  }
}

namespace {

KeyPress course_key(const Key& key) { return {KeyPress::Kind::key, key}; }
const KeyPress no_key{};
const KeyPress toggle{KeyPress::Kind::toggle_fullscreen, {}};

struct KeyCase {
  const char* name;
  SDL_Keysym keysym;
  KeyPress expected;
};

const KeyCase key_cases[] = {
    // NumLock off: the keypad is the cursor keys and Enter.
    {"kp4_numlock_off", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), course_key(key_left)},
    {"kp6_numlock_off", keysym(SDL_SCANCODE_KP_6, SDLK_KP_6), course_key(key_right)},
    {"kp8_numlock_off", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), course_key(extended_key(scan::up))},
    {"kp2_numlock_off", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2), course_key(extended_key(scan::down))},
    {"kp_period_numlock_off", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), course_key(extended_key(scan::del))},
    {"kp_enter_numlock_off", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), course_key(key_enter)},
    // A driver that already names the arrow still reports the keypad's scan code.
    {"kp4_reported_as_left", keysym(SDL_SCANCODE_KP_4, SDLK_LEFT), course_key(key_left)},
    // NumLock on: the digit arrives as text, so the key-down gives nothing;
    // keypad Enter stays Enter.
    {"kp4_numlock_on", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), no_key},
    {"kp8_numlock_on", keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), no_key},
    {"kp_enter_numlock_on", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), course_key(key_enter)},
    // The main keys do not depend on NumLock.
    {"left_arrow", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), course_key(key_left)},
    {"left_arrow_numlock_on", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NUM), course_key(key_left)},
    {"right_arrow", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), course_key(key_right)},
    {"enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), course_key(key_enter)},
    {"backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), course_key(Key(1, backspace_char))},
    {"delete", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), course_key(extended_key(scan::del))},
    {"f1", keysym(SDL_SCANCODE_F1, SDLK_F1), course_key(extended_key(scan::f1))},
    {"f10", keysym(SDL_SCANCODE_F10, SDLK_F10), course_key(key_f10)},
    {"f10_numlock_on", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_NUM), course_key(key_f10)},
    {"f10_with_shift", keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT), course_key(key_f10)},
    // Printable keys come as text events.
    {"digit_key_down", keysym(SDL_SCANCODE_5, SDLK_5), no_key},
    {"letter_key_down", keysym(SDL_SCANCODE_A, SDLK_a), no_key},
    // Full screen.
    {"f11", keysym(SDL_SCANCODE_F11, SDLK_F11), toggle},
    {"alt_enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), toggle},
    {"alt_keypad_enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), toggle},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TranslateKeyDown : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyDown, GivesTheCourseKey) {
  EXPECT_EQ(translate_key_down(GetParam().keysym, false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, TranslateKeyDown, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateKeyDown, HeldFullScreenKeyTogglesOnlyOnce) {
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_F11, SDLK_F11), true), no_key);
  // Other keys repeat while held.
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), true), course_key(key_right));
}

// The events of typing 5 and then F10 (as SDL sends them: key-down, text,
// key-up, key-down): F10 is the same key as when typed first.
TEST(TranslateKeys, F10AfterADigitIsF10) {
  const KeyPress f10_first = translate_key_down(keysym(SDL_SCANCODE_F10, SDLK_F10), false);
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_5, SDLK_5), false), no_key);
  EXPECT_EQ(translate_text_input("5"), std::vector<Key>{"5"});
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_F10, SDLK_F10), false), f10_first);
  EXPECT_EQ(f10_first, course_key(key_f10));
  // The same after a keypad digit with NumLock on.
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), false), no_key);
  EXPECT_EQ(translate_key_down(keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_NUM), false), f10_first);
}

TEST(TranslateTextInput, KeepsPrintableAsciiOneKeyEach) {
  EXPECT_EQ(translate_text_input("x-4"), (std::vector<Key>{"x", "-", "4"}));
  // Composed and non-ASCII characters are dropped.
  EXPECT_EQ(translate_text_input("\xc3\xa9" "a"), std::vector<Key>{"a"});
  EXPECT_TRUE(translate_text_input("").empty());
}

}  // namespace
}  // namespace platform
