// Which keys this unit's answer entries take, when an entry ends by itself
// and when an answer is right. Pure rules, kept apart from the screen so
// the lessons and the tests share one definition.
#pragma once

#include <string_view>

namespace real_numbers {

// ---- Text entry (lessons 1, 2 and 4) ---------------------------------
// Digits always; "+" and "-" only as the first character and never in
// lesson 4. Every other key is refused (silently, by the caller).
bool text_key_taken(int lesson, std::string_view typed, char key);
// After a taken key: the field is full, the answer equals the expected
// text, or (lesson 1 only) it is a number (a digit typed) of the same
// numeric value.
bool text_entry_complete(int lesson, std::string_view typed, std::string_view expected, int max_length);
// Equal texts, or (lesson 1 only) a number of equal numeric value; a lone
// sign is no number.
bool text_answer_correct(int lesson, std::string_view typed, std::string_view expected);

// ---- Glyph entry (lesson 3) -----------------------------------------
// `key` is already lower-cased. Digits always; "-" at most twice; "+" any
// number of times and "*" once, both in modes 1 and 2 only; the problem's
// letter once. (A glyph answer is judged by the shell against the expected
// text and the step's alternative, which lesson 3 hands only to the steps
// of mode 2 that take a*b.)
bool glyph_key_taken(int mode, char letter, std::string_view typed, char key);

}  // namespace real_numbers
